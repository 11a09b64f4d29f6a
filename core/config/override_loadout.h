#pragma once

#include "core/config/gun_config.h"
#include "core/config/perk_type.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Save {

// A fixed loadout written into a mission or course configuration.
class OverrideLoadout {
    SMELTRY_TYPE(OverrideLoadout, void)

  public:
    const Smeltry::Ref<Config::GunConfig>& PrimaryWeapon() const { return primaryWeapon; }
    const Smeltry::Ref<Config::GunConfig>& SecondaryWeapon() const { return secondaryWeapon; }
    Config::PerkType Perk1() const { return perk1; }
    Config::PerkType Perk2() const { return perk2; }

    static void Describe(Smeltry::TypeBuilder<OverrideLoadout>& t) {
        t.Field("primaryWeapon", &OverrideLoadout::primaryWeapon);
        t.Field("secondaryWeapon", &OverrideLoadout::secondaryWeapon);
        t.Field("perk1", &OverrideLoadout::perk1);
        t.Field("perk2", &OverrideLoadout::perk2);
    }

  private:
    Smeltry::Ref<Config::GunConfig> primaryWeapon;
    Smeltry::Ref<Config::GunConfig> secondaryWeapon;
    Config::PerkType perk1 = Config::PerkType::None;
    Config::PerkType perk2 = Config::PerkType::None;
};

}  // namespace Grimhollow::Save
