/*
 * Binds a gun's skin list to content, numbers the skins, finds one by position and releases their
 * materials. Lookup uses the list position and not the stored number, so it works before Init too.
 */
#include "core/config/gun_skins_config.h"

namespace Grimhollow::Config {

void GunSkinsConfig::Describe(Smeltry::TypeBuilder<GunSkinsConfig>& t) {
    t.Field("gunId", &GunSkinsConfig::gunId);
    t.Field("skins", &GunSkinsConfig::skins);
}

void GunSkinsConfig::Init() {
    for (std::size_t i = 0; i < skins.size(); ++i) skins[i].SetIndex(static_cast<int>(i));
}

bool GunSkinsConfig::TryGetSkinByIndex(int index, const GunSkin*& skin) const {
    skin = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) return false;
    // Points into the list, so it is valid only while this record lives and the list is unchanged.
    skin = &skins[static_cast<std::size_t>(index)];
    return true;
}

void GunSkinsConfig::CleanCachedContent() {
    for (GunSkin& skin : skins) skin.Unload();
}

}  // namespace Grimhollow::Config
