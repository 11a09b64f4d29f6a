/*
 * Runs rewards through the handler against a new game and reads the changed records back, then
 * tests the list that remembers which unlocks were earned. Each reward is written as a small JSON
 * asset and loaded, so the handler gets a configuration of the kind the game loads. The later
 * cases cover duplicates, the source of an unlock and the ticks of a mission.
 */
#include "core/save/unlock_handler.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

class UnlockHandlerTest : public Testing::SaveFixture {
  protected:
    // Takes the JSON members without the outer braces. The counter gives each call a path of its
    // own (U1, U2 and so on), so the rewards of one test do not share a file and the returned
    // references can be used side by side.
    Config::UnlockConfig& Unlock(const std::string& fields) {
        const std::string path = "Unlocks/U" + std::to_string(++count) + ".asset.json";
        auto* unlock =
            Load<Config::UnlockConfig>(path, R"({"type": "UnlockConfig", "fields": {)" + fields + "}}");
        if (unlock == nullptr) throw std::runtime_error("the unlock did not load");
        return *unlock;
    }
    // Passes the fixture's content, which is empty until StartUpContent has run, so that call has
    // to come first.
    void Process(const std::string& fields) { UnlockHandler::ProcessUnlock(Unlock(fields), content); }
    int count = 0;
};

TEST_F(UnlockHandlerTest, EachKindOfRewardChangesItsRecord) {
    StartUpContent();
    SaveGameData& game = Game();
    Process(R"("unlockType": "Mission", "missionConfig": {"path": "Missions/Harbour.asset.json"})");
    EXPECT_TRUE(game.MissionData().TryGetMissionDataEntry(Testing::kHarbour)->IsUnlocked());
    Process(R"("unlockType": "ToiletPaper", "toiletPaperAmount": 250)");
    EXPECT_EQ(game.Inventory().CurrencyAmount(), 250);
    Process(R"("unlockType": "ShootingRange")");
    EXPECT_TRUE(game.ShootingRangeData().IsUnlocked());
    Process(R"("unlockType": "PerkSlot")");
    EXPECT_TRUE(game.Loadout().PerkSlot2()->IsUnlocked());
    Process(
        R"("unlockType": "GunSkin", "gunSkinsConfig": {"path": "Guns/W1911Skins.asset.json"}, "gunSkinIndex": 2)");
    // The same skin is applied a second time on purpose, to show that it is not recorded twice.
    Process(
        R"("unlockType": "GunSkin", "gunSkinsConfig": {"path": "Guns/W1911Skins.asset.json"}, "gunSkinIndex": 2)");
    std::shared_ptr<GunSkinSetInventoryItem> set;
    ASSERT_TRUE(game.Inventory().TryGetGunSkinSet(1, set));
    // Skin 0 is in the set without a reward, and the two calls above added a single 2.
    EXPECT_EQ(set->UnlockedSkinIds(), (std::vector<int>{0, 2}));
    Process(R"("unlockType": "ExUpgrades")");
    EXPECT_TRUE(game.Inventory().HasUnlockedExUpgrades());
    Process(R"("unlockType": "ZombieHands")");
    EXPECT_TRUE(game.OptionsData().HasUnlockedZombieHands());
    // The count is taken after the other rewards, so a difference could come only from Nothing.
    const std::size_t items = game.Inventory().Items().size();
    Process(R"("unlockType": "Nothing")");
    EXPECT_EQ(game.Inventory().Items().size(), items);
}

TEST_F(UnlockHandlerTest, AGunIsAddedAndMarkedNewOnlyWhenNotOwned) {
    StartUpContent();
    SaveGameData& game = Game();
    Process(R"("unlockType": "Gun", "gunId": 3)");
    EXPECT_TRUE(game.Inventory().HasGun(3));
    EXPECT_TRUE(game.GunData().TryGetGunDataEntry(3)->IsNew());
    // Gun 5 is owned from the start. Its flag is cleared by hand, so that the handler setting it
    // again would show.
    game.GunData().TryGetGunDataEntry(5)->SetIsNew(false);
    const std::size_t items = game.Inventory().Items().size();
    Process(R"("unlockType": "Gun", "gunId": 5)");
    EXPECT_EQ(game.Inventory().Items().size(), items);
    EXPECT_FALSE(game.GunData().TryGetGunDataEntry(5)->IsNew()) << "an owned gun is not new again";
    // A try block is used because EXPECT_THROW checks the type of an exception but not its
    // message.
    try {
        Process(R"("unlockType": "Gun", "gunId": 42)");
        FAIL() << "an unknown gun was accepted";
    } catch (const Smeltry::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Invalid gun Id 42");
    }
}

TEST_F(UnlockHandlerTest, APerkIsUnlockedOnceWithItsItem) {
    StartUpContent();
    SaveGameData& game = Game();
    Process(R"("unlockType": "Perk", "perkType": "WeaponExpert")");
    PerkDataEntry* entry = game.PerksData().TryGetPerkDataEntry(Config::PerkType::WeaponExpert);
    EXPECT_TRUE(entry->IsUnlocked() && entry->IsNew());
    EXPECT_NE(game.Inventory().FindPerk(Config::PerkType::WeaponExpert), nullptr);
    // Counted after the first unlock, so neither the repeated perk nor the one without an entry
    // may add an item.
    const std::size_t items = game.Inventory().Items().size();
    Process(R"("unlockType": "Perk", "perkType": "WeaponExpert")");
    Process(R"("unlockType": "Perk", "perkType": "Silence")");  // no entry
    EXPECT_EQ(game.Inventory().Items().size(), items);
}

TEST_F(UnlockHandlerTest, InArcadeModeInventoryRewardsGoToTheRunAndMissionsToTheSave) {
    StartUpContent();
    SaveGameData& game = Game();
    // From here on Inventory() gives the inventory of the run, and SavedInventory() still gives
    // the player's own. The 30 must therefore show in the first while the second stays at 0.
    game.CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    Process(R"("unlockType": "ToiletPaper", "toiletPaperAmount": 30)");
    Process(R"("unlockType": "Mission", "missionConfig": {"path": "Missions/Harbour.asset.json"})");
    EXPECT_EQ(game.Inventory().CurrencyAmount(), 30);
    EXPECT_EQ(game.SavedInventory().CurrencyAmount(), 0);
    EXPECT_TRUE(game.MissionData().TryGetMissionDataEntry(Testing::kHarbour)->IsUnlocked());
}

// Derives from the handler's fixture to reuse Unlock, and gives these cases a suite name of their
// own.
class UnlocksDataTest : public UnlockHandlerTest {};

TEST_F(UnlocksDataTest, AnUnlockIsRecordedOnceWithItsSourceAndRelatedGuid) {
    StartUpContent();
    UnlocksData& unlocks = Game().UnlocksData();
    Config::UnlockConfig& skin = Unlock(R"("guid": "unlock-skin", "unlockType": "GunSkin")");
    Config::UnlockConfig& cash = Unlock(R"("guid": "unlock-cash", "unlockType": "ToiletPaper")");
    // The source decides what the last argument means: a task guid for Task, a mission guid for
    // AchievementTicks.
    unlocks.AddUnlock(skin, UnlockSource::Task, "task-1");
    // The same unlock with another source and guid must leave the first record as it is, so two
    // entries remain after three calls.
    unlocks.AddUnlock(skin, UnlockSource::AchievementTicks, "mission-1");
    unlocks.AddUnlock(cash, UnlockSource::AchievementTicks, "mission-2");
    ASSERT_EQ(unlocks.UnlockDataEntries().size(), 2u);
    const UnlockDataEntry& first = unlocks.UnlockDataEntries()[0];
    EXPECT_EQ(first.UnlockSource(), UnlockSource::Task) << "the first record is kept";
    EXPECT_EQ(first.TaskGuid(), "task-1");
    EXPECT_EQ(first.MissionGuid(), "");
    EXPECT_EQ(unlocks.UnlockDataEntries()[1].MissionGuid(), "mission-2");
    EXPECT_TRUE(unlocks.HasUnlock(cash));
    // Marking the skin's entry processed takes it out of the unprocessed list, which leaves the
    // cash entry alone there.
    unlocks.TryGetUnlockDataEntry("unlock-skin")->ProcessUnlock();
    ASSERT_EQ(unlocks.UnprocessedUnlocks().size(), 1u);
    EXPECT_EQ(unlocks.UnprocessedUnlocks()[0]->Guid(), "unlock-cash");
}

TEST_F(UnlocksDataTest, AllFourTicksRecordTheMissionsSkinUnlockOnce) {
    // Both files are written before StartUpContent, because the mission has to be loaded with its
    // skin unlock already in place. The second replaces the standard Quarry and keeps its guid, so
    // kQuarry still finds it.
    Write("Unlocks/Skin.asset.json", R"({"type": "UnlockConfig", "fields": {"guid": "unlock-ticks",
        "unlockType": "GunSkin"}})");
    Write("Missions/Quarry.asset.json", R"({"type": "MissionConfig", "fields": {"guid": "mission-quarry",
        "isMainStory": true, "skinUnlockedOnFullTicked": {"path": "Unlocks/Skin.asset.json"}}})");
    StartUpContent();
    MissionDataEntry* quarry = Game().MissionData().TryGetMissionDataEntry(Testing::kQuarry);
    // Three of the four ticks are set first, and the empty list shows that they are not enough.
    quarry->CompleteWithW1911();
    quarry->CompleteWithNoHandgun();
    quarry->CompleteNoMiss();
    EXPECT_TRUE(Game().UnlocksData().UnlockDataEntries().empty());
    quarry->AchieveRankAHardMode();
    // The fourth tick has just recorded the unlock; repeating it must not add a second entry.
    quarry->AchieveRankAHardMode();
    ASSERT_EQ(Game().UnlocksData().UnlockDataEntries().size(), 1u);
    EXPECT_EQ(Game().UnlocksData().UnlockDataEntries()[0].MissionGuid(), Testing::kQuarry);
    EXPECT_EQ(Game().UnlocksData().UnlockDataEntries()[0].UnlockSource(), UnlockSource::AchievementTicks);
}

}  // namespace
}  // namespace Grimhollow::Save
