/*
 * Walks the bundled hub's loadout from end to end: arriving at its navigation node opens the slot
 * page, clicking the secondary slot opens the selector, and going back returns to the slots with
 * another gun saved. The steps form one chain, each starting from the page the previous one left
 * open, so their order cannot change. Frames run after each step, because page changes are
 * asynchronous and the checks read their finished state.
 */
#include "hub/loadout/loadout_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/config/content_library.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/register_types.h"
#include "hub/bundled_hub_test_support.h"
#include "hub/hub_entry_point.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/register_types.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Hub {
namespace {

// Adds nothing to the fixture; it only gives the suite its own name.
class LoadoutMenuTest : public Hub::Testing::BundledHubFixture {};

TEST_F(LoadoutMenuTest, TheHubsLoadoutNodeOpensTheSlotsOfTheNewGameAndTheSelectorOffersTheExampleGun) {
    auto* menu = Smeltry::FindObjectOfType<LoadoutFolderedMenu>(true);
    ASSERT_NE(menu, nullptr);
    auto* node = menu->GetTrellin()->GetTransform()->Parent()->Find("LoadoutNode");
    ASSERT_NE(node, nullptr);
    auto* loadoutNode = node->GetTrellin()->GetComponent<Gameplay::NavNodes::NavNode>();
    ASSERT_NE(loadoutNode, nullptr);
    // The navigation task is started without being awaited, so the frames run below have to carry
    // it to the arrival.
    loadoutNode->RequestNavigation(Gameplay::MoveMode::Instant).Forget(flows);
    RunFrames(20);
    ASSERT_EQ(menu->CurrentFolder(), menu->rootFolder.Get()) << "the arrival opened the slot page";

    // Expected names are translated too, so the checks do not hard-code the text of one language.
    const auto name = [](const char* term) { return Utils::LocalizationUtils::GetTranslation(term); };
    EXPECT_EQ(Find<LoadoutSlotBehaviour>("PrimarySlot")->nameText->text(), name("Menus/Steel"));
    EXPECT_EQ(Find<LoadoutSlotBehaviour>("SecondarySlot")->nameText->text(), name("Menus/Walnut"));
    EXPECT_EQ(Find<LoadoutSlotBehaviour>("PerkSlot1")->nameText->text(), name("Menus/Unequipped"));

    Find<LoadoutSlotBehaviour>("SecondarySlot")->button->onClick.Invoke();
    RunFrames(20);
    auto* selector = Smeltry::FindObjectOfType<LoadoutSelector>(true);
    ASSERT_EQ(menu->CurrentFolder(), selector);
    EXPECT_EQ(selector->AvailableItems().size(), 3u)
        << "the double barrel, the example gun and the tube shotgun";
    // The next button moves on from Walnut to Thornback. The saved id and the slot name are read
    // only after going back, so the checks hold whether the step or the way back stores the
    // choice.
    selector->nextButton->onClick.Invoke();
    RunFrames(20);
    menu->HandleBackRequested();
    RunFrames(20);
    EXPECT_EQ(menu->CurrentFolder(), menu->rootFolder.Get());
    EXPECT_EQ(Save::SaveGameData::Instance()->Loadout().SecondaryWeaponGunId(), 7);
    EXPECT_EQ(Find<LoadoutSlotBehaviour>("SecondarySlot")->nameText->text(), name("Menus/Thornback"));
}

}  // namespace
}  // namespace Grimhollow::Hub
