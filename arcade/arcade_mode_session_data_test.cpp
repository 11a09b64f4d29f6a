/*
 * Checks the arcade run's data without loading its scenes: what Init puts in it, how perks fill
 * the slots, how the purse and countdown respond to changes, and how the save switches between the
 * run and the player's own belongings. Most runs here are local objects, while the last test
 * starts one through the fixture because it needs the save to hand it out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "arcade/arcade_test_support.h"
#include "core/config/content_library.h"
#include "core/config/gun_ids.h"
#include "core/config/new_game_config.h"
#include "core/config/perk_type.h"
#include "core/save/inventory_item.h"

namespace Grimhollow::Save {
namespace {

using Config::PerkType;

// Gives -1 for a null slot, an empty one or an item that is not a gun, so a comparison with a real
// gun id fails plainly instead of crashing.
int GunIn(const std::shared_ptr<LoadoutSlot>& slot) {
    auto gun = slot != nullptr ? std::dynamic_pointer_cast<GunInventoryItem>(slot->CurrentItem()) : nullptr;
    return gun != nullptr ? gun->GunId() : -1;
}

// None stands for a null slot, an empty one and an item that is not a perk.
PerkType PerkIn(const std::shared_ptr<LoadoutSlot>& slot) {
    auto perk = slot != nullptr ? std::dynamic_pointer_cast<PerkInventoryItem>(slot->CurrentItem()) : nullptr;
    return perk != nullptr ? perk->PerkType() : PerkType::None;
}

class ArcadeModeSessionDataTest : public Arcade::Testing::ArcadeContentFixture {};

TEST_F(ArcadeModeSessionDataTest, InitStartsTheLibrarysRunWithTheArcadeGunsAndAdrenalineInTheFirstPerkSlot) {
    const Config::ContentLibrary& library = *Core::CoreScene::ContentLibrary();
    // Taken before the run exists, to show later that Init left the player's own currency alone.
    const int walletBefore = SaveGameData::Instance()->SavedInventory().CurrencyAmount();
    ArcadeModeSessionData run;
    run.Init();

    EXPECT_EQ(run.MedPacks(), library.ArcadeModeStartingMedPacks());
    EXPECT_EQ(run.CurrentTotalTp(), library.ArcadeModeStartingTP());
    EXPECT_FLOAT_EQ(run.RemainingTime(), static_cast<float>(library.ArcadeModeStartingTime()));
    // Init does not set the bonus, the score or the counters below, so these are the values a new
    // run is built with.
    EXPECT_FLOAT_EQ(run.CurrentBonusPercentage(), 100.0f);
    EXPECT_EQ(run.Score(), 0);
    EXPECT_EQ(run.StageIndex(), 0);
    EXPECT_EQ(run.TotalSpentTp(), 0);
    EXPECT_EQ(run.CurrentStageTp(), 0);
    EXPECT_FLOAT_EQ(run.TimeSpent(), 0.0f);
    // The starting TP is the run's purse, not currency in any inventory.
    EXPECT_EQ(run.Inventory().CurrencyAmount(), 0);
    EXPECT_EQ(SaveGameData::Instance()->SavedInventory().CurrencyAmount(), walletBefore);

    EXPECT_EQ(GunIn(run.Loadout().PrimaryWeaponSlot()), library.NewGameConfig()->StartingPrimaryGunId());
    EXPECT_EQ(GunIn(run.Loadout().SecondaryWeaponSlot()), Config::GunIDs::DOUBLE_MAD);
    EXPECT_TRUE(run.Loadout().SecondaryWeaponSlot()->IsUnlocked());
    const auto& perks = run.Loadout().ArcadePerkSlots();
    EXPECT_EQ(PerkIn(perks[0]), PerkType::AdrenalineShot);
    for (std::size_t i = 1; i < perks.size(); ++i)
        EXPECT_EQ(PerkIn(perks[i]), PerkType::None) << "slot " << i;
    // The shotgun starts unlocked in the library: the run holds it once.
    int shotguns = 0;
    // Counts the copies, since finding the gun in its slot would not reveal a second one in the
    // inventory.
    for (const auto& item : run.Inventory().Items()) {
        auto gun = std::dynamic_pointer_cast<GunInventoryItem>(item);
        shotguns += gun != nullptr && gun->GunId() == Config::GunIDs::DOUBLE_MAD ? 1 : 0;
    }
    EXPECT_EQ(shotguns, 1);
}

TEST_F(ArcadeModeSessionDataTest, APerkBeyondTheSixthSlotStaysInTheInventoryUnequipped) {
    ArcadeModeSessionData run;
    run.Init();
    // Starts at 1 because Init has already put AdrenalineShot in the first slot, so the loop fills
    // the ones that remain.
    for (int i = 1; i < Loadout::kArcadePerkSlotCount; ++i) run.EquipArcadePerk(PerkType::Apprentice);
    // A type not used so far, so that finding it in a slot could not be mistaken for an earlier
    // perk.
    run.EquipArcadePerk(PerkType::DoubleArcadeTp);
    for (const auto& slot : run.Loadout().ArcadePerkSlots())
        EXPECT_NE(PerkIn(slot), PerkType::DoubleArcadeTp);
    // The perk is still owned, and its null slot shows that it was never equipped.
    auto extra = run.Inventory().FindPerk(PerkType::DoubleArcadeTp);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->CurrentSlot(), nullptr);
}

TEST_F(ArcadeModeSessionDataTest, ThePurseAndTheCountdownChangeOnlyAsTheRunAllows) {
    struct Case {
        int purse;
        int setTo;
        int purseAfter;
        int spentAfter;
    };
    // Covers a drop to zero, a refused negative, no change, a rise and a partial drop. Just the
    // two drops count as spending: 30 to 0 spends 30, and 30 to 12 spends 18.
    for (const Case& c : {Case{30, 0, 0, 30}, Case{30, -5, 30, 0}, Case{30, 30, 30, 0}, Case{30, 45, 45, 0},
                          Case{30, 12, 12, 18}}) {
        SCOPED_TRACE(::testing::Message() << c.purse << " set to " << c.setTo);
        // Left without Init, so the purse holds exactly what the case adds and no starting TP.
        ArcadeModeSessionData run;
        run.AddToTotalTp(c.purse);
        run.SetCurrentTotalTp(c.setTo);
        EXPECT_EQ(run.CurrentTotalTp(), c.purseAfter);
        EXPECT_EQ(run.TotalSpentTp(), c.spentAfter);
    }
    ArcadeModeSessionData run;
    run.AddToTotalTp(10);
    // The refusal must leave the purse whole: the later 6 is 10 less 4, with just the 4 counted as
    // spent.
    EXPECT_FALSE(run.TryRemoveTpFromTotal(11));
    EXPECT_TRUE(run.TryRemoveTpFromTotal(4));
    EXPECT_EQ(run.CurrentTotalTp(), 6);
    EXPECT_EQ(run.TotalSpentTp(), 4);

    run.SetRemainingTime(20.0f);
    // The refused change is logged and leaves 20, so the next addition of 5.5 gives 25.5.
    run.AddToRemainingTime(-1.0f);
    EXPECT_TRUE(log.Contains(ArcadeModeSessionData::kNegativeExtraTimeMessage));
    EXPECT_FLOAT_EQ(run.RemainingTime(), 20.0f);
    run.AddToRemainingTime(5.5f);
    EXPECT_FLOAT_EQ(run.RemainingTime(), 25.5f);
}

TEST_F(ArcadeModeSessionDataTest, ARunInArcadeModeIsWhatTheSaveHandsOutAndThePlayersLoadoutStaysPut) {
    SaveGameData& save = *SaveGameData::Instance();
    // The player's gun and item count are noted before the run starts, for comparison once it has
    // changed its own.
    const int playersPrimary = GunIn(save.SavedLoadout().PrimaryWeaponSlot());
    const std::size_t playersItems = save.SavedInventory().Items().size();
    ArcadeModeSessionData& run = StartRun();
    // Addresses are compared, because a copy with equal contents would lose the changes made
    // through the save.
    EXPECT_EQ(&save.Loadout(), &run.Loadout());
    EXPECT_EQ(&save.Inventory(), &run.Inventory());
    // Changes the run's inventory and loadout, so the two checks below would catch a write that
    // reached the player's.
    run.EquipArcadePerk(PerkType::Apprentice);
    EXPECT_EQ(GunIn(save.SavedLoadout().PrimaryWeaponSlot()), playersPrimary);
    EXPECT_EQ(save.SavedInventory().Items().size(), playersItems);
    // Clearing the flag is enough for the save to hand out the player's loadout again, while the
    // run still exists.
    run.SetIsArcadeMode(false);
    EXPECT_EQ(&save.Loadout(), &save.SavedLoadout());
}

}  // namespace
}  // namespace Grimhollow::Save
