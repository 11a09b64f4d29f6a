#pragma once

#include <string>

#include "core/config/abstract_item_config.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/gun_recoil_config.h"
#include "core/config/gun_stats.h"
#include "core/config/magazine_config.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Config {

// One upgrade level of a gun.
class GunConfig : public AbstractItemConfig {
    SMELTRY_TYPE(GunConfig, AbstractItemConfig)

  public:
    GunConfig() = default;

    // This configuration's index in its gun's level list; numbered when the content library loads.
    int GunLevel() const { return gunLevel; }
    void SetGunLevel(int level) { gunLevel = level; }
    int GunId() const { return gunId; }
    Config::CoolShotAbility CoolShotAbility() const { return coolShotAbility; }
    const Config::MagazineConfig& MagazineConfig() const { return magazineConfig; }
    void SetMagazineConfig(const Config::MagazineConfig& value) { magazineConfig = value; }
    const Config::GunStats& Stats() const { return gunStats; }
    int UpgradePrice() const { return upgradePrice; }
    const GunRecoilConfig& RecoilConfig() const { return recoilConfig; }
    float EffectiveRange() const { return effectiveRange; }
    const Tarsk::Utils::RangedValue& BulletSpeed() const { return bulletSpeed; }
    float ImpactForce() const { return impactForce; }
    const Smeltry::Ref<Smeltry::Trellin>& BloodHitFeedbackPrefab() const { return bloodHitFeedbackPrefab; }
    const Utils::VellumDropdowns::WiseSwitch& GuiAkSwitch() const { return guiAkSwitch; }

    bool IsHandgun() const;
    bool IsShotgun() const;
    bool IsSmg() const;

    static constexpr const char* kNoGunObjectFormat =
        "There is no gun object \"{0}\" in the content for gun {1} at level {2}";

    // Loads the gun object from the resources and makes an instance under `parent`, keeping its
    // local pose there. Throws ArgumentNullException when the path names no object.
    Smeltry::Trellin* InstantiateGunObject(Smeltry::Transform& parent) const;
    // The same, answering the instance's gun component (the root's first component of that type).
    template <class TGun>
    TGun* InstantiateGun(Smeltry::Transform& parent) const {
        Smeltry::Trellin* instance = InstantiateGunObject(parent);
        return instance != nullptr ? instance->GetComponent<TGun>() : nullptr;
    }

    static void Describe(Smeltry::TypeBuilder<GunConfig>& t);

  private:
    int gunLevel = 0;
    int gunId = 0;
    std::string gunPrefabPath;
    Config::CoolShotAbility coolShotAbility = Config::CoolShotAbility::None;
    Config::MagazineConfig magazineConfig;
    Config::GunStats gunStats;
    int upgradePrice = 0;
    GunRecoilConfig recoilConfig;
    float effectiveRange = 100.0f;
    // Metres per second; each bullet draws its own speed within the range.
    Tarsk::Utils::RangedValue bulletSpeed{250.0f, 280.0f};
    float impactForce = 1.0f;
    Smeltry::Ref<Smeltry::Trellin> bloodHitFeedbackPrefab;
    Utils::VellumDropdowns::WiseSwitch guiAkSwitch;
};

}  // namespace Grimhollow::Config
