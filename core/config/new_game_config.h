/*
 * Holds the authored starting state of a new game as a loadable asset. Loading fills the private
 * fields through the names listed in Describe, and the rest of the program reads them through
 * getters, as there are no setters. A field that the file leaves out keeps the initial value given
 * at its declaration.
 */
#pragma once

#include "core/config/gun_ids.h"
#include "core/config/unlock_strategy.h"
#include "engine/data/asset.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// What a new game starts with: which loadout slots are open and the two starting guns.
class NewGameConfig : public Smeltry::Asset {
    SMELTRY_TYPE(NewGameConfig, Smeltry::Asset)

  public:
    NewGameConfig() = default;

    Config::UnlockStrategy PrimaryWeaponUnlockStrategy() const { return primaryWeaponUnlockStrategy; }
    Config::UnlockStrategy SecondaryWeaponUnlockStrategy() const { return secondaryWeaponUnlockStrategy; }
    Config::UnlockStrategy Perk1UnlockStrategy() const { return perk1UnlockStrategy; }
    Config::UnlockStrategy Perk2UnlockStrategy() const { return perk2UnlockStrategy; }
    int StartingPrimaryGunId() const { return startingPrimaryGunId; }
    int StartingSecondaryGunId() const { return startingSecondaryGunId; }

    // These strings are the keys used in authored files, so renaming one means changing the files
    // as well. A new field needs a line here to be loaded.
    static void Describe(Smeltry::TypeBuilder<NewGameConfig>& t) {
        t.Field("primaryWeaponUnlockStrategy", &NewGameConfig::primaryWeaponUnlockStrategy);
        t.Field("secondaryWeaponUnlockStrategy", &NewGameConfig::secondaryWeaponUnlockStrategy);
        t.Field("perk1UnlockStrategy", &NewGameConfig::perk1UnlockStrategy);
        t.Field("perk2UnlockStrategy", &NewGameConfig::perk2UnlockStrategy);
        t.Field("startingPrimaryGunId", &NewGameConfig::startingPrimaryGunId);
        t.Field("startingSecondaryGunId", &NewGameConfig::startingSecondaryGunId);
    }

  private:
    // With these defaults, an asset with no fields opens all four slots.
    Config::UnlockStrategy primaryWeaponUnlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    Config::UnlockStrategy secondaryWeaponUnlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    Config::UnlockStrategy perk1UnlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    Config::UnlockStrategy perk2UnlockStrategy = Config::UnlockStrategy::StartsUnlocked;
    // The tests expect these two defaults to be guns 5 and 2.
    int startingPrimaryGunId = GunIDs::B250;
    int startingSecondaryGunId = GunIDs::DOUBLE_MAD;
};

}  // namespace Grimhollow::Config
