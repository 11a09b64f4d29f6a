/*
 * Describes one gun level to the loader, sorts guns into kinds by id, and creates the gun's scene
 * object. The kind tests compare gunId with fixed lists, so a new gun belongs to no kind until it
 * is added to one. The prefab is held as a path and looked up when an instance is asked for, so a
 * wrong path shows up then and not at load.
 */
#include "core/config/gun_config.h"

#include <fmt/format.h>

#include "core/config/gun_ids.h"
#include "engine/data/resources.h"
#include "engine/object/exceptions.h"
#include "engine/scene/instantiate.h"

namespace Grimhollow::Config {

void GunConfig::Describe(Smeltry::TypeBuilder<GunConfig>& t) {
    // gunLevel has no entry here, because it is numbered after loading and not read from the file.
    t.Field("gunId", &GunConfig::gunId);
    t.Field("gunPrefabPath", &GunConfig::gunPrefabPath);
    t.Field("coolShotAbility", &GunConfig::coolShotAbility);
    t.Field("magazineConfig", &GunConfig::magazineConfig);
    t.Field("gunStats", &GunConfig::gunStats);
    t.Field("upgradePrice", &GunConfig::upgradePrice);
    t.Field("recoilConfig", &GunConfig::recoilConfig);
    t.Field("effectiveRange", &GunConfig::effectiveRange);
    t.Field("bulletSpeed", &GunConfig::bulletSpeed);
    t.Field("impactForce", &GunConfig::impactForce);
    t.Field("bloodHitFeedbackPrefab", &GunConfig::bloodHitFeedbackPrefab);
    t.Field("guiAkSwitch", &GunConfig::guiAkSwitch);
}

bool GunConfig::IsHandgun() const {
    return gunId == GunIDs::W1911 || gunId == GunIDs::HUNTER_Z || gunId == GunIDs::B250;
}

bool GunConfig::IsShotgun() const {
    return gunId == GunIDs::DOUBLE_MAD || gunId == GunIDs::VANILLI_M4;
}

bool GunConfig::IsSmg() const {
    return gunId == GunIDs::ZIPPY || gunId == GunIDs::B90;
}

Smeltry::Trellin* GunConfig::InstantiateGunObject(Smeltry::Transform& parent) const {
    const Smeltry::Trellin* original = Smeltry::Resources::Load<Smeltry::Trellin>(gunPrefabPath);
    // Checked before Instantiate so that the error can name the path, gun id and level.
    if (original == nullptr) {
        throw Smeltry::ArgumentNullException("original",
                                             fmt::format(kNoGunObjectFormat, gunPrefabPath, gunId, gunLevel));
    }
    return Smeltry::Instantiate(original, &parent);
}

}  // namespace Grimhollow::Config
