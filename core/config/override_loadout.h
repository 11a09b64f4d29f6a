/*
 * Lets a loadout written into a configuration stand in wherever an ILoadout is read. The gun slots
 * are references to GunConfig assets, and both the presence checks and the ids are worked out from
 * them on each call, so the two agree. The perks are stored as plain values.
 */
#pragma once

#include <vector>

#include "core/config/gun_config.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// A fixed loadout written into a mission or course configuration.
class OverrideLoadout : public ILoadout {
    SMELTRY_TYPE(OverrideLoadout, void)

  public:
    const Smeltry::Ref<Config::GunConfig>& PrimaryWeapon() const { return primaryWeapon; }
    const Smeltry::Ref<Config::GunConfig>& SecondaryWeapon() const { return secondaryWeapon; }

    // A slot counts as filled when its reference yields a gun, so one that yields null reads as
    // empty.
    bool HasPrimaryWeapon() const override { return primaryWeapon.Get() != nullptr; }
    bool HasSecondaryWeapon() const override { return secondaryWeapon.Get() != nullptr; }
    // The configured gun's id; -1 without one, as for an empty loadout slot.
    int PrimaryWeaponGunId() const override { return GunIdOf(primaryWeapon); }
    int SecondaryWeaponGunId() const override { return GunIdOf(secondaryWeapon); }
    Config::PerkType Perk1() const override { return perk1; }
    Config::PerkType Perk2() const override { return perk2; }
    // A fixed loadout has no arcade perk places.
    std::vector<Config::PerkType> ArcadePerks() const override { return {}; }
    // An empty perk slot holds None, so asking for None answers true while either slot is empty.
    bool HasPerkEquipped(Config::PerkType perk) const override { return perk == perk1 || perk == perk2; }

    static void Describe(Smeltry::TypeBuilder<OverrideLoadout>& t) {
        t.Field("primaryWeapon", &OverrideLoadout::primaryWeapon);
        t.Field("secondaryWeapon", &OverrideLoadout::secondaryWeapon);
        t.Field("perk1", &OverrideLoadout::perk1);
        t.Field("perk2", &OverrideLoadout::perk2);
    }

  private:
    // Shared by both slots, so that they treat a missing gun alike.
    static int GunIdOf(const Smeltry::Ref<Config::GunConfig>& gun) {
        const Config::GunConfig* config = gun.Get();
        return config != nullptr ? config->GunId() : -1;
    }

    Smeltry::Ref<Config::GunConfig> primaryWeapon;
    Smeltry::Ref<Config::GunConfig> secondaryWeapon;
    // Stays None when the configuration names no perk.
    Config::PerkType perk1 = Config::PerkType::None;
    Config::PerkType perk2 = Config::PerkType::None;
};

}  // namespace Grimhollow::Save
