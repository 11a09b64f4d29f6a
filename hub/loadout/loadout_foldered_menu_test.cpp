/*
 * Tests how the loadout menu handles the back button when it was reached from a mission's launch
 * panel. The fixture builds three linked navigation nodes and a menu with two pages, places the
 * player at the loadout node and opens the menu. The test then presses back repeatedly and checks
 * the open page, the player's node and the sounds posted on the menu after each press.
 */
#include "hub/loadout/loadout_foldered_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "hub/loadout/loadout_menu.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/loadout/loadout_test_support.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub {
namespace {

using Gameplay::NavNodes::NavNode;
using Ids = std::vector<std::uint32_t>;

// The loadout menu at its node, one step from the hub's root node and from the mission select.
class LoadoutFolderedMenuTest : public Testing::LoadoutFixture {
  protected:
    void SetUp() override {
        LoadoutFixture::SetUp();
        loadoutNode = MakeNode("Loadout", {0.0f, 0.0f, 4.0f});
        // Nodes can link only to nodes that already exist, so the loadout node is made without
        // links and receives its two neighbours through Link once they are there.
        missionSelectNode = MakeNode("MissionSelect", {4.0f, 0.0f, 0.0f}, {loadoutNode});
        rootNode = MakeNode("Root", {0.0f, 0.0f, 0.0f}, {loadoutNode, missionSelectNode});
        Link(loadoutNode, {rootNode, missionSelectNode});
        Smeltry::Trellin* object = Smeltry::Trellin::Create("LoadoutMenu");
        // Kept inactive while pages, nodes and sounds are assigned, so activation finds the menu
        // complete.
        object->SetActive(false);
        menu = object->AddComponent<LoadoutFolderedMenu>();
        slotPage = Part<LoadoutMenu>(object, "Slots");
        slotPage->folderName = "Loadout";
        selector = Part<LoadoutSelector>(object, "Selector");
        menu->rootFolder = slotPage;
        menu->rootNode = rootNode;
        menu->missionSelectNavNode = missionSelectNode;
        // Back and close get different sounds, which lets the test tell a step between pages from
        // leaving the menu.
        menu->backButtonAkEvent = WiseIds::EVENTS::PLAY_SFX_UI_REJECT;
        menu->closeSound = WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM;
        object->SetActive(true);
        // Runs after the menu and its pages exist and before Show, so their injected services are
        // in place when the menu opens.
        session->DependencyContainer().InjectToSceneObjects(true);
        Move(loadoutNode, Gameplay::MoveMode::Instant);
        RunSessionFrames(3);
        menu->Show();
        RunSessionFrames(3);
    }

    // One press of back. The sound record is cleared first, so a later PostedOn reports this press
    // alone, and the frames afterwards give the page change or teleport time to finish.
    void Back() {
        Smeltry::AudioEngine::ClearRecord();
        menu->HandleBackRequested();
        RunSessionFrames(12);
    }

    NavNode* loadoutNode = nullptr;
    NavNode* missionSelectNode = nullptr;
    NavNode* rootNode = nullptr;
    Smeltry::Ref<LoadoutFolderedMenu> menu;
    Smeltry::Ref<LoadoutMenu> slotPage;
    Smeltry::Ref<LoadoutSelector> selector;
};

TEST_F(LoadoutFolderedMenuTest,
       BackFromTheLaunchPanelsShortcutReturnsToTheMissionSelectOnceWithoutTheCloseSound) {
    // Opening the selector puts a second page into the history, so the first back has a page to
    // return to before the shortcut applies.
    menu->HandleOpenFolderRequested(selector.Get());
    RunSessionFrames(6);
    ASSERT_EQ(menu->CurrentFolder(), selector.Get());
    menu->SetShouldGoBackToMissionSelect(true);

    Back();
    // With two pages in the history the flow pops one and leaves the flag set, so the player stays
    // at the loadout node.
    EXPECT_EQ(menu->CurrentFolder(), slotPage.Get()) << "first back to the slot page";
    EXPECT_EQ(PostedOn(menu->GetTrellin()), Ids{WiseIds::EVENTS::PLAY_SFX_UI_REJECT});
    EXPECT_EQ(movement->CurrentNode(), loadoutNode);

    Back();
    // Only the slot page is left, so this press uses the shortcut: it teleports the player and
    // clears the flag.
    EXPECT_EQ(movement->CurrentNode(), missionSelectNode);
    EXPECT_EQ(PostedOn(menu->GetTrellin()), Ids{}) << "no close sound";
    EXPECT_FALSE(menu->ShouldGoBackToMissionSelect());
    // A menu left busy would ignore later back presses taken through the shortcut.
    EXPECT_FALSE(menu->IsBusy());

    // Once used, the way back is the menu's own again.
    Move(loadoutNode, Gameplay::MoveMode::Instant);
    RunSessionFrames(3);
    Back();
    // With the flag cleared, the base menu handles the press: it leads to the root node and plays
    // the close sound.
    EXPECT_EQ(movement->CurrentNode(), rootNode);
    EXPECT_EQ(PostedOn(menu->GetTrellin()), Ids{WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM});
}

}  // namespace
}  // namespace Grimhollow::Hub
