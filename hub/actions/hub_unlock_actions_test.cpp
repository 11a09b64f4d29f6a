/*
 * Runs each hub action once or twice on the shared fixture and checks the save and the scene
 * objects afterwards. MakeAction puts an action on a new object, the test assigns its references,
 * and Run calls Exec with a fresh context. Repeated runs matter most here: a greeting must show
 * once, an unlock must be recorded once, and the inventory must gain one shotgun.
 * UnlockInvitationalAction and HubPromptActivatorAction are not exercised.
 */
#include "hub/actions/hub_unlock_actions.h"

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/config/unlock_config.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "engine/localization/localization_manager.h"
#include "engine/ui/text.h"
#include "hub/actions/hub_actions_test_support.h"
#include "hub/mission_select/mission_ui_item.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Hub::Actions {
namespace {

class ShootingRangeFirstVisitActionTest : public Testing::HubActionsFixture {};

TEST_F(ShootingRangeFirstVisitActionTest, ShowsItsObjectOnTheFirstVisitOnlyAndSavesIt) {
    Smeltry::Trellin* greeting = MakeObject("Greeting");
    // Hidden to begin with, so the first run has to be what activates it.
    greeting->SetActive(false);
    auto* action = MakeAction<ShootingRangeFirstVisitAction>("FirstVisit");
    action->gameObjectToActivate = Smeltry::Ref<Smeltry::Trellin>(greeting);
    Earn();
    Run(action);
    EXPECT_TRUE(greeting->ActiveSelf());
    EXPECT_TRUE(Testing::SavedGame().ShootingRangeData().HasVisited());
    EXPECT_TRUE(Saved());

    // The second run reads the visit the first one recorded, and so hides the object it had shown.
    Run(action);
    EXPECT_FALSE(greeting->ActiveSelf());
}

class ShootingRangeDisablerActionTest : public Testing::HubActionsFixture {};

TEST_F(ShootingRangeDisablerActionTest, ClosesTheRangeNodeUntilTheRangeIsUnlocked) {
    // The locked pass comes first because the unlock made in the second pass stays in the save.
    // The expected results equal the loop value: false and false while locked, true and true once
    // unlocked.
    for (const bool unlocked : {false, true}) {
        if (unlocked) Testing::SavedGame().ShootingRangeData().Unlock();
        // Built anew in each pass, since the locked pass closes the node and hides the sign, and
        // the action does not reopen them.
        auto* node = MakeObject("RangeNode")->AddComponent<Gameplay::NavNodes::NavNode>();
        node->SetCanBeFocussed(true);
        Smeltry::Trellin* sign = MakeObject("Sign");
        auto* action = MakeAction<ShootingRangeDisablerAction>("Disabler");
        action->shootingRangeNavNode = Smeltry::Ref<Gameplay::NavNodes::NavNode>(node);
        // The second entry is an empty reference, which the action has to pass over without
        // failing.
        action->objectsToDeactivate = {Smeltry::Ref<Smeltry::Trellin>(sign), {}};
        Run(action);
        EXPECT_EQ(node->CanBeFocussed(), unlocked);
        EXPECT_EQ(sign->ActiveSelf(), unlocked);
    }
}

class UnlockActionTest : public Testing::HubActionsFixture {};

TEST_F(UnlockActionTest, RecordsItsUnlockUnprocessedOnceAndGoesQuiet) {
    Config::UnlockConfig* config = Core::CoreScene::ContentLibrary()->UnlockConfigs().front().Get();
    ASSERT_NE(config, nullptr);
    // Two separate actions carry the same config, as if the hub were entered twice. The second
    // AddUnlock must not add another record, hence the expected size of 1.
    for (int visit = 0; visit < 2; ++visit) {
        auto* action = MakeAction<UnlockAction>("Unlock");
        action->unlockConfig = Smeltry::Ref<Config::UnlockConfig>(config);
        Run(action);
        EXPECT_FALSE(action->GetTrellin()->ActiveSelf());
    }
    const auto unprocessed = Testing::SavedGame().UnlocksData().UnprocessedUnlocks();
    ASSERT_EQ(unprocessed.size(), 1u);
    EXPECT_EQ(unprocessed.front()->Guid(), config->Guid());
    EXPECT_EQ(unprocessed.front()->UnlockSource(), Save::UnlockSource::Custom);
    EXPECT_EQ(unprocessed.front()->TaskGuid(), "");
}

class UnlockAndEquipShotgunActionTest : public Testing::HubActionsFixture {};

// The shotgun may already stand in the primary slot (a perk allows two-handed guns there); handing
// it to the secondary slot must not leave it in both.
TEST_F(UnlockAndEquipShotgunActionTest, MovesAShotgunHeldInThePrimarySlotToTheSecondary) {
    constexpr int shotgun = UnlockAndEquipShotgunAction::kShotgunGunId;
    Save::Loadout& loadout = Testing::SavedGame().Loadout();
    std::shared_ptr<Save::GunInventoryItem> gun = Testing::SavedGame().Inventory().FindGun(shotgun);
    // Works whether or not the save already has a shotgun, so the test does not depend on the
    // starting inventory.
    if (gun == nullptr) {
        gun = std::make_shared<Save::GunInventoryItem>(shotgun);
        Testing::SavedGame().Inventory().AddItem(gun);
    }
    // Empties the primary slot first, so that the shotgun is what it holds when the action runs.
    loadout.PrimaryWeaponSlot()->Unequip();
    loadout.PrimaryWeaponSlot()->Equip(gun);

    Run(MakeAction<UnlockAndEquipShotgunAction>("Shotgun"));

    // Both directions are checked, slot to item and item to slot, since a move that updated one
    // side would leave the two disagreeing.
    EXPECT_EQ(loadout.SecondaryWeaponSlot()->CurrentItem(), gun);
    EXPECT_TRUE(loadout.SecondaryWeaponSlot()->IsUnlocked());
    EXPECT_EQ(gun->CurrentSlot(), loadout.SecondaryWeaponSlot());
    EXPECT_EQ(loadout.PrimaryWeaponSlot()->CurrentItem(), nullptr);
}

TEST_F(UnlockAndEquipShotgunActionTest, AddsAShotgunTheInventoryLacksOnce) {
    constexpr int shotgun = UnlockAndEquipShotgunAction::kShotgunGunId;
    auto* action = MakeAction<UnlockAndEquipShotgunAction>("Shotgun");
    Run(action);
    // On this run the gun already sits in the secondary slot, so the branch that frees another
    // slot is skipped and the gun is equipped again in place.
    Run(action);
    int shotguns = 0;
    for (const auto& item : Testing::SavedGame().Inventory().Items()) {
        // Items are held by their base type, so the cast picks out the guns before their ids are
        // compared.
        const auto* gun = dynamic_cast<const Save::GunInventoryItem*>(item.get());
        if (gun != nullptr && gun->GunId() == shotgun) ++shotguns;
    }
    EXPECT_EQ(shotguns, 1);
    EXPECT_EQ(Testing::SavedGame().Loadout().SecondaryWeaponSlot()->CurrentItem(),
              Testing::SavedGame().Inventory().FindGun(shotgun));
}

class LockMissionActionTest : public Testing::HubActionsFixture {};

TEST_F(LockMissionActionTest, ShowsItsTileAsNotOpenYetWhateverTheSaveSays) {
    Smeltry::Trellin* tileObject = MakeObject("Tile");
    auto* tile = tileObject->AddComponent<MissionSelect::MissionUiItem>();
    tile->unlockText = Smeltry::Ref<Smeltry::Text>(MakeObject("UnlockText")->AddComponent<Smeltry::Text>());
    // The Quarry, open from the start.
    tile->missionConfig = Core::CoreScene::ContentLibrary()->MissionConfigs().front();
    // Called by hand after the config is assigned, so that the tile takes its state from that
    // mission.
    tile->HandleSceneInitialized();
    // Establishes that the tile was open, so the locked state seen later comes from the action.
    ASSERT_TRUE(tile->IsUnlocked());
    auto* action = MakeAction<LockMissionAction>("Lock");
    action->mission = Smeltry::Ref<MissionSelect::MissionUiItem>(tile);
    Run(action);
    EXPECT_TRUE(tile->IsOnboardingLocked());
    EXPECT_FALSE(tile->IsUnlocked());
    EXPECT_EQ(tile->unlockText->text(),
              Smeltry::LocalizationManager::GetTranslation(
                  MissionSelect::MissionUiItem::ONBOARDING_LOCKED_TEXT_LOCALIZATION_ID));
}

}  // namespace
}  // namespace Grimhollow::Hub::Actions
