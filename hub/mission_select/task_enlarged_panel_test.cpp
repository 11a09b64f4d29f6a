/*
 * Opens the large task view on real tasks from the content library and compares its texts, icon
 * and outline colour with what the task and the icon library give. One hand-built panel serves
 * each test, with its parts created as children of its own object. The tests also cover closing by
 * the exit button, opening again after that, and a language change both with a task and before the
 * first one.
 */
#include "hub/mission_select/task_enlarged_panel.h"

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/widgets/hover_button.h"
#include "mission/actions/scene_exit_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

// The panel over the game's own content library, opened on the Quarry's tasks.
class TaskEnlargedPanelTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        quarry = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
        // The cases below use tasks 0 and 1, so a mission with fewer than two stops the test here
        // and not at a bad index.
        ASSERT_GE(quarry->MissionTasks().size(), 2u);
        Smeltry::Trellin* object = Smeltry::Trellin::Create("TaskPanel");
        // The panel starts inactive and stays so until a test opens it, by which time all its
        // references are set.
        object->SetActive(false);
        panel = object->AddComponent<TaskEnlargedPanel>();
        panel->contentLibrary = Smeltry::Ref<Config::ContentLibrary>(Core::CoreScene::ContentLibrary());
        // Part hangs each child under the panel's object, so the panel must exist before the first
        // call.
        panel->taskNameText = Part("Task")->AddComponent<Smeltry::Text>();
        panel->rewardText = Part("Reward")->AddComponent<Smeltry::Text>();
        panel->npcImageIcon = Part("Icon")->AddComponent<Smeltry::Image>();
        panel->npcImageIconOutline = Part("Outline")->AddComponent<Smeltry::Image>();
        panel->exitButton = Part("Exit")->AddComponent<Utils::HoverButton>();
    }
    Smeltry::Trellin* Part(const char* name) {
        return Smeltry::Trellin::Create(name, panel->GetTrellin()->GetTransform());
    }
    // Opened as a task indicator opens it: Init, then its object turned on.
    void Open(const Gameplay::MissionTasks::IMissionTask* task) {
        panel->Init(task);
        panel->GetTrellin()->SetActive(true);
    }

    Config::MissionConfig* quarry = nullptr;
    TaskEnlargedPanel* panel = nullptr;
};

TEST_F(TaskEnlargedPanelTest, ShowsTheTaskUnderItsHeadingsWithItsGiversIconAndColour) {
    const struct {
        std::size_t task;
        Config::Npc giver;
        const char* icon;
    } cases[] = {
        {0, Config::Npc::Tornwick, "npc_tornwick"},
        {1, Config::Npc::Brackenford, "npc_brackenford"},
    };
    // Both tasks go through the same panel without closing it between them, so the second round
    // also shows that Init replaces the first task's texts, icon and colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        const Gameplay::MissionTasks::IMissionTask* task = quarry->MissionTasks()[c.task].get();
        ASSERT_EQ(task->Npc(), c.giver);
        Open(task);
        // The headings are written in capitals in the panel's constants; "Mission" and "Reward"
        // here show that the translation took their place inside the colour tags.
        EXPECT_EQ(panel->taskNameText->text(), "<color=#D9551B>Mission</color> " + task->GetDescription());
        EXPECT_EQ(panel->rewardText->text(), "<color=#00C4FD>Reward</color> " + task->GetRewardLong());
        EXPECT_EQ(panel->ShownNpcIcon().Name(), c.icon);
        Smeltry::Color giverColor;
        ASSERT_TRUE(Core::CoreScene::ContentLibrary()->IconLibrary().TryGetNpcColor(c.giver, giverColor));
        EXPECT_EQ(panel->npcImageIconOutline->color(), giverColor);
    }
}

TEST_F(TaskEnlargedPanelTest, ItsExitButtonClosesItAndALanguageChangeWritesItsTextsAgain) {
    const Gameplay::MissionTasks::IMissionTask* task = quarry->MissionTasks()[0].get();
    Open(task);
    const std::string shown = panel->taskNameText->text();
    // The texts are overwritten first, otherwise a refresh that did nothing would pass as well.
    panel->taskNameText->SetText("stale");
    panel->rewardText->SetText("stale");
    panel->RefreshTranslations();
    EXPECT_EQ(panel->taskNameText->text(), shown);
    EXPECT_EQ(panel->rewardText->text(), "<color=#00C4FD>Reward</color> " + task->GetRewardLong());

    // The click event is raised directly, so this also proves that the panel attached its close
    // handler to the button.
    panel->exitButton->onClick.Invoke();
    EXPECT_FALSE(panel->GetTrellin()->ActiveSelf());
    Open(task);
    panel->exitButton->onClick.Invoke();
    EXPECT_FALSE(panel->GetTrellin()->ActiveSelf()) << "the exit closes it on every opening";
}

// With no Init the stored task is still null, and the refresh must return before it reads a
// description from it.
TEST_F(TaskEnlargedPanelTest, BeforeAnyTaskALanguageChangeLeavesItsTextsAlone) {
    panel->taskNameText->SetText("untouched");
    panel->RefreshTranslations();
    EXPECT_EQ(panel->taskNameText->text(), "untouched");
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
