/*
 * Loads NewGameConfig from JSON twice, once with no fields and once with all six set. The first
 * case pins the defaults written in the class, the second the mapping from file keys to getters.
 */
#include "core/config/new_game_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace Grimhollow::Config {
namespace {

class NewGameConfigTest : public Testing::ConfigFixture {};

TEST_F(NewGameConfigTest, ANewGameStartsWithGunsFiveAndTwoAndEverySlotOpen) {
    // Empty "fields" leave the initial values in place.
    const auto* config =
        Load<NewGameConfig>("NewGame.asset.json", R"({"type": "NewGameConfig", "fields": {}})");
    ASSERT_NE(config, nullptr);
    // Plain numbers instead of the GunIDs names, so that renumbering a gun shows up here.
    EXPECT_EQ(config->StartingPrimaryGunId(), 5);
    EXPECT_EQ(config->StartingSecondaryGunId(), 2);
    EXPECT_EQ(config->PrimaryWeaponUnlockStrategy(), UnlockStrategy::StartsUnlocked);
    EXPECT_EQ(config->SecondaryWeaponUnlockStrategy(), UnlockStrategy::StartsUnlocked);
    EXPECT_EQ(config->Perk1UnlockStrategy(), UnlockStrategy::StartsUnlocked);
    EXPECT_EQ(config->Perk2UnlockStrategy(), UnlockStrategy::StartsUnlocked);
}

TEST_F(NewGameConfigTest, LoadsEveryField) {
    // Strategies may be written by name or by number; here 1 reads as UnlockedByTask and 2 as
    // CustomUnlock. The values differ from the defaults, so a key that was not read would be
    // noticed.
    const auto* config = Load<NewGameConfig>("NewGame.asset.json", R"({"type": "NewGameConfig", "fields": {
        "primaryWeaponUnlockStrategy": "UnlockedByTask", "secondaryWeaponUnlockStrategy": "CustomUnlock",
        "perk1UnlockStrategy": 1, "perk2UnlockStrategy": 2, "startingPrimaryGunId": 1, "startingSecondaryGunId": 7}})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->PrimaryWeaponUnlockStrategy(), UnlockStrategy::UnlockedByTask);
    EXPECT_EQ(config->SecondaryWeaponUnlockStrategy(), UnlockStrategy::CustomUnlock);
    EXPECT_EQ(config->Perk1UnlockStrategy(), UnlockStrategy::UnlockedByTask);
    EXPECT_EQ(config->Perk2UnlockStrategy(), UnlockStrategy::CustomUnlock);
    EXPECT_EQ(config->StartingPrimaryGunId(), 1);
    EXPECT_EQ(config->StartingSecondaryGunId(), 7);
}

}  // namespace
}  // namespace Grimhollow::Config
