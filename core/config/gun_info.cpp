/*
 * Binds a gun's content fields by name, numbers its skins and levels, and finds a level's
 * configuration by index. Init writes the numbers into the referenced skin set and level records,
 * not into the gun, so it must run after those references can be resolved. Lookup goes by list
 * position and does not depend on Init.
 */
#include "core/config/gun_info.h"

namespace Grimhollow::Config {

void GunInfo::Describe(Smeltry::TypeBuilder<GunInfo>& t) {
    t.Field("gunId", &GunInfo::gunId);
    t.Field("displayName", &GunInfo::displayName);
    t.Field("description", &GunInfo::description);
    t.Field("descriptionLocalisationId", &GunInfo::descriptionLocalisationId);
    t.Field("briefDescription", &GunInfo::briefDescription);
    t.Field("unlockDescription", &GunInfo::unlockDescription);
    t.Field("guiSelectionSoundSwitch", &GunInfo::guiSelectionSoundSwitch);
    t.Field("unlockStrategy", &GunInfo::unlockStrategy);
    t.Field("requiredSlotType", &GunInfo::requiredSlotType);
    t.Field("skins", &GunInfo::skins);
    t.Field("gunLevels", &GunInfo::gunLevels);
}

void GunInfo::Init() {
    if (GunSkinsConfig* skinSet = skins.Get()) skinSet->Init();
    for (std::size_t i = 0; i < gunLevels.size(); ++i) {
        // A level left empty in the content keeps its place, so the levels after it keep theirs.
        if (GunConfig* config = gunLevels[i].Get()) config->SetGunLevel(static_cast<int>(i));
    }
}

bool GunInfo::TryGetConfigForLevel(int level, GunConfig*& config) const {
    config = nullptr;
    // The sign is tested first because a negative level cast to size_t becomes a huge number. With
    // three levels, 0 to 2 pass and -1 and 3 are refused; an empty slot passes here and fails on
    // the null check below.
    if (level < 0 || static_cast<std::size_t>(level) >= gunLevels.size()) return false;
    config = gunLevels[static_cast<std::size_t>(level)].Get();
    return config != nullptr;
}

}  // namespace Grimhollow::Config
