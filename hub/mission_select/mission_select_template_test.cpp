/*
 * Loads the bundled hub and checks that the objects placed in it are wired to the code that serves
 * them. The shared fixture finds the Quarry's tile, from which the tests reach its task indicator,
 * the large task panel and the mission select node. The language tests overwrite texts, switch the
 * language and expect the right words back; the others check the feat icons on the tiles and the
 * prompt that goes away on arrival.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/config/i_mission_task.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/input/input_mapping.h"
#include "engine/localization/localization_manager.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/register_types.h"
#include "foundation/scene_components/language_change_event.h"
#include "foundation/widgets/hover_button.h"
#include "hub/achievements/mission_achievement_icons.h"
#include "hub/actions/hub_unlock_actions.h"
#include "hub/bundled_hub_test_support.h"
#include "hub/hub_entry_point.h"
#include "hub/mission_select/level_select_title.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/mission_select/task_enlarged_panel.h"
#include "hub/mission_task_indicator.h"
#include "hub/register_types.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

// The bundled hub with its mission select, loaded as the scene loader opens it on a new game.
class BundledMissionSelectFixture : public Hub::Testing::BundledHubFixture {
  protected:
    void SetUp() override {
        BundledHubFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it is checked
        // here before searching a hub that may not have loaded.
        if (HasFatalFailure()) return;
        quarry = Find<MissionUiItem>("TileQuarry");
        ASSERT_NE(quarry, nullptr);
    }
    void TearDown() override {
        // The language is set through a static call and is not tied to this fixture. Restoring it
        // here keeps a test that stops halfway from leaving French to the next one.
        Smeltry::LocalizationManager::SetCurrentLanguage("English");
        BundledHubFixture::TearDown();
    }

    // Switches away and back, so texts are rewritten by a real change yet end in the language in
    // which the expected strings were read.
    static void ChangeLanguage() {
        Smeltry::LocalizationManager::SetCurrentLanguage("French");
        Smeltry::LocalizationManager::SetCurrentLanguage("English");
    }

    MissionUiItem* quarry = nullptr;
};

class LanguageChangeEventTest : public BundledMissionSelectFixture {};

TEST_F(LanguageChangeEventTest, MissionSelectWritesItsTextsAgainInTheNewLanguage) {
    // Reads a translation in whichever language is current at the call, which is English while the
    // table below is built.
    const auto term = [](const char* t) { return Utils::LocalizationUtils::GetTranslation(t); };
    Smeltry::Text* heading = Smeltry::FindObjectOfType<LevelSelectTitle>(true)->levelSelectTitle.Get();
    MissionTaskIndicator* task = quarry->taskIndicators.at(0).Get();
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->CurrentTaskData(), nullptr) << "the tile gave its indicator the Quarry's task";
    // The expected strings are worked out before the texts are overwritten, and they come from the
    // translation terms and the task data, not from what the labels show. A label that was wrong
    // from the start fails too.
    const struct {
        const char* what;
        Smeltry::Text* text;
        std::string expected;
    } cases[] = {
        {"the heading", heading, term("Menus/Level Select")},
        {"the tile's name", quarry->nameText.Get(), term("Menus/The Quarry")},
        {"the tile's unlock line", quarry->unlockText.Get(), term(quarry->unlockTextLocalizationID.c_str())},
        {"the task's name", task->normalTaskNameText.Get(), task->CurrentTaskData()->GetName()},
        {"the task's reward", task->rewardText.Get(), task->CurrentTaskData()->GetRewardShort()},
        {"a league's name", Find<LeagueUiItem>("League1")->nameText.Get(),
         term(("Menus/" + Find<LeagueUiItem>("League1")->displayName).c_str())},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.text, nullptr) << c.what;
        // After the round trip the language is the same as before, so an untouched label would
        // look correct. The placeholder makes sure that a matching text was written anew.
        c.text->SetText("stale");
    }
    ChangeLanguage();
    for (const auto& c : cases) EXPECT_EQ(c.text->text(), c.expected) << c.what;
}

TEST_F(LanguageChangeEventTest, TheLargeTaskViewOpenedFromTheQuarrysTileIsWrittenAgainToo) {
    MissionTaskIndicator* task = quarry->taskIndicators.at(0).Get();
    ASSERT_NE(task, nullptr);
    task->GetTrellin()->SetActive(true);
    // The panel is opened through the button's own event, which also tests the link from the
    // indicator to the panel.
    task->hoverButton->onClick.Invoke();
    TaskEnlargedPanel* panel = task->taskEnlargedPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetTrellin()->ActiveInHierarchy());
    const std::string shown = panel->taskNameText->text();
    // The description only has to be contained in the text, since the panel may show more than
    // that in the same label.
    EXPECT_NE(shown.find(task->CurrentTaskData()->GetDescription()), std::string::npos) << shown;
    // The whole text was saved above, so the comparison after the language change also covers
    // whatever surrounds the description.
    panel->taskNameText->SetText("stale");
    ChangeLanguage();
    EXPECT_EQ(panel->taskNameText->text(), shown);
    panel->exitButton->onClick.Invoke();
    // Reads the panel's own active flag, so an inactive parent could not make this pass.
    EXPECT_FALSE(panel->GetTrellin()->ActiveSelf());
}

class MissionAchievementIconsTemplateTest : public BundledMissionSelectFixture {};

TEST_F(MissionAchievementIconsTemplateTest, EveryTileHasItsFourFeatsWithTheSharedTooltip) {
    // The trace adds the tile's name to a failure, which would otherwise not tell which tile in
    // the loop it came from.
    for (MissionUiItem* tile : Smeltry::FindObjectsOfType<MissionUiItem>(true)) {
        SCOPED_TRACE(tile->GetTrellin()->Name());
        MissionAchievementIcons* icons = tile->missionAchievementIcons.Get();
        ASSERT_NE(icons, nullptr);
        // The list holds addresses of the icons' reference members, so tick->Get() tests the
        // reference itself and (*tick)-> reaches the object behind it.
        for (const auto* tick :
             {&icons->noHandGunTick, &icons->noMissTick, &icons->achievedATick, &icons->onlyW1911GunTick}) {
            ASSERT_NE(tick->Get(), nullptr);
            EXPECT_NE((*tick)->tooltip.Get(), nullptr);
            // None of the bundled missions is a story mission, so their tiles hide the feats.
            EXPECT_FALSE((*tick)->GetTrellin()->ActiveSelf());
        }
    }
}

class HubPromptActivatorActionTest : public BundledMissionSelectFixture {};

TEST_F(HubPromptActivatorActionTest, ArrivingAtMissionSelectPutsItsNavigationPromptAwayOnce) {
    // The node is a sibling of the mission select object: the path goes up to their common parent
    // and down again by name.
    Smeltry::Transform* node = quarry->missionSelect->GetTrellin()->GetTransform()->Parent()->Find("Node");
    ASSERT_NE(node, nullptr);
    auto* action = Find<Actions::HubPromptActivatorAction>("HidePrompt");
    ASSERT_NE(action, nullptr);
    UI::CanvasAnimator* prompt = action->canvasAnimator.Get();
    ASSERT_NE(prompt, nullptr);
    // Checks that the action points at the prompt two levels below this node and not at the prompt
    // of another one.
    ASSERT_EQ(prompt->GetTrellin()->GetTransform()->Parent()->Parent(), node) << "the node's own prompt";
    // The prompt has to be visible beforehand, or finding it hidden at the end would prove
    // nothing.
    EXPECT_FALSE(prompt->IsHidden());
    // Instant movement avoids waiting for travel, so a few frames are enough for the arrival to
    // take effect.
    node->GetTrellin()
        ->GetComponent<Gameplay::NavNodes::NavNode>()
        ->RequestNavigation(Gameplay::MoveMode::Instant)
        .Forget(flows);
    RunFrames(20);
    EXPECT_TRUE(prompt->IsHidden());
    // The action's own object is switched off after it has run, so a later arrival finds it
    // inactive.
    EXPECT_FALSE(action->GetTrellin()->ActiveSelf()) << "once per hub load";
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
