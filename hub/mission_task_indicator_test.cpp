/*
 * Checks the task indicator, its link to the large view, and the summary display that animates a
 * list of task indicators. All tests start from the same mission with its first task completed and
 * its second open, so both states can be compared side by side. Indicators are built by hand with
 * just the parts a test looks at, and hovering and clicking are done by raising the button's
 * events directly. The summary tests reuse the fixture and show the same mission twice, because a
 * fresh completion may be animated only the first time.
 */
#include "hub/mission_task_indicator.h"

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/widgets/hover_button.h"
#include "hub/mission_select/task_enlarged_panel.h"
#include "hub/mission_tasks_summary_display.h"
#include "mission/actions/scene_exit_test_support.h"

namespace Grimhollow::Hub {
namespace {

// The Quarry's two tasks, the first of them completed in the run just played.
class MissionTaskIndicatorTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        quarry = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
        ASSERT_GE(quarry->MissionTasks().size(), 2u);
        // Completion is recorded in the save before any indicator is filled, since an indicator
        // reads it during Init.
        Save::SaveGameData::Instance()->MissionTaskData().CompleteTask(*quarry->MissionTasks()[0]);
    }
    static Smeltry::Text* AddText(Smeltry::Trellin* parent, const char* name) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }
    Config::MissionConfig* quarry = nullptr;
};

TEST_F(MissionTaskIndicatorTest, ShowsItsOwnTaskStruckThroughOnceCompletedAndLeavesAMissingOneAlone) {
    struct Shown {
        MissionTaskIndicator* indicator;
        Smeltry::Text* name;
        Smeltry::Image* icon;
        Smeltry::Trellin* strike;
    };
    std::vector<Shown> shown;
    // Indicators 0 and 1 get the completed and the open task; the third gets an index equal to the
    // number of tasks, the first one out of range.
    for (int i = 0; i < 3; ++i) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Task" + std::to_string(i));
        // Starting inactive is what makes the later checks telling: an active object must have
        // been turned on by Init.
        object->SetActive(false);
        auto* indicator = object->AddComponent<MissionTaskIndicator>();
        // The last indicator stands past the Quarry's tasks.
        indicator->index = i < 2 ? i : static_cast<int>(quarry->MissionTasks().size());
        Shown one{indicator, AddText(object, "Name"),
                  Smeltry::Trellin::Create("Icon", object->GetTransform())->AddComponent<Smeltry::Image>(),
                  Smeltry::Trellin::Create("Strike", object->GetTransform())};
        indicator->normalTaskNameText = Smeltry::Ref<Smeltry::Text>(one.name);
        indicator->normalIcon = Smeltry::Ref<Smeltry::Image>(one.icon);
        indicator->normalStrikeThrough = Smeltry::Ref<Smeltry::Trellin>(one.strike);
        // A marker text, so a name that was never written can be told from one that was.
        one.name->SetText("untouched");
        shown.push_back(one);
    }
    for (const Shown& s : shown) s.indicator->Init(nullptr);
    EXPECT_EQ(shown[0].name->text(), "untouched") << "the pause menu's call without a mission";

    // The same indicators are used after the call without a mission, which shows that it did not
    // spoil them for a real one.
    for (const Shown& s : shown) s.indicator->Init(quarry);
    EXPECT_TRUE(shown[0].indicator->GetTrellin()->ActiveSelf());
    EXPECT_EQ(shown[0].name->text(), quarry->MissionTasks()[0]->GetName());
    EXPECT_TRUE(shown[0].strike->ActiveSelf());
    EXPECT_EQ(shown[0].name->color(), shown[0].indicator->textCompletedColor);
    // A completed task has a white icon and an open one the indicator's darkened colour, checked
    // further down on the second indicator.
    EXPECT_EQ(shown[0].icon->color(), Smeltry::Color::white());

    EXPECT_EQ(shown[1].name->text(), quarry->MissionTasks()[1]->GetName());
    EXPECT_FALSE(shown[1].strike->ActiveSelf());
    EXPECT_EQ(shown[1].name->color(), shown[1].indicator->textUncompletedColor);
    EXPECT_EQ(shown[1].icon->color(), shown[1].indicator->iconDarkenedColor);

    EXPECT_FALSE(shown[2].indicator->GetTrellin()->ActiveSelf()) << "no third task: left as it was";
    EXPECT_EQ(shown[2].name->text(), "untouched");
}

// Two indicators side by side; the first may have the large view, opened by its hover button.
struct LargeViewRig {
    MissionTaskIndicator* indicator;
    Utils::HoverButton* button;
    Smeltry::Trellin* normal;
    Smeltry::Trellin* hover;
    // The panel and its text stay null in a rig made without the large view.
    MissionSelect::TaskEnlargedPanel* panel;
    Smeltry::Text* panelTask;
};

LargeViewRig MakeLargeViewRig(bool withPanel) {
    Smeltry::Trellin* list = Smeltry::Trellin::Create("Tasks");
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Task0", list->GetTransform());
    // The neighbour needs no component; it is there so that the first indicator has somewhere to
    // move, from sibling index 0 to 1.
    Smeltry::Trellin::Create("Task1", list->GetTransform());
    // Awake looks for the button and the large view just once, so the object is kept inactive
    // while they are wired; Init turns it on later.
    object->SetActive(false);
    // The empty braces set every pointer to null, which the rig without a panel relies on.
    LargeViewRig rig{};
    rig.indicator = object->AddComponent<MissionTaskIndicator>();
    rig.button = object->AddComponent<Utils::HoverButton>();
    rig.normal = Smeltry::Trellin::Create("Normal", object->GetTransform());
    rig.hover = Smeltry::Trellin::Create("Hover", object->GetTransform());
    rig.hover->SetActive(false);
    rig.indicator->hoverButton = Smeltry::Ref<Utils::HoverButton>(rig.button);
    rig.indicator->normalContainer = Smeltry::Ref<Smeltry::Trellin>(rig.normal);
    rig.indicator->hoverContainer = Smeltry::Ref<Smeltry::Trellin>(rig.hover);
    if (withPanel) {
        Smeltry::Trellin* panelObject = Smeltry::Trellin::Create("TaskPanel");
        panelObject->SetActive(false);
        rig.panel = panelObject->AddComponent<MissionSelect::TaskEnlargedPanel>();
        rig.panelTask =
            Smeltry::Trellin::Create("Task", panelObject->GetTransform())->AddComponent<Smeltry::Text>();
        rig.panel->taskNameText = Smeltry::Ref<Smeltry::Text>(rig.panelTask);
        rig.indicator->taskEnlargedPanel = Smeltry::Ref<MissionSelect::TaskEnlargedPanel>(rig.panel);
    }
    return rig;
}

TEST_F(MissionTaskIndicatorTest, WithALargeViewItsHoverLookDrawsOverItsNeighbourAndAClickOpensItsTask) {
    LargeViewRig rig = MakeLargeViewRig(true);
    rig.indicator->Init(quarry);
    ASSERT_TRUE(rig.indicator->GetTrellin()->ActiveSelf());
    // Index 0 is confirmed first, so the 1 expected after hovering can only come from the move to
    // the end of the list.
    ASSERT_EQ(rig.indicator->GetTrellin()->GetTransform()->GetSiblingIndex(), 0);

    rig.button->OnPointerEntered.Invoke();
    EXPECT_TRUE(rig.hover->ActiveSelf());
    EXPECT_FALSE(rig.normal->ActiveSelf());
    EXPECT_EQ(rig.indicator->GetTrellin()->GetTransform()->GetSiblingIndex(), 1) << "drawn last";
    // Leaving restores the normal look; the sibling order is not checked again, since only
    // entering changes it.
    rig.button->OnPointerExited.Invoke();
    EXPECT_FALSE(rig.hover->ActiveSelf());
    EXPECT_TRUE(rig.normal->ActiveSelf());

    rig.button->onClick.Invoke();
    EXPECT_TRUE(rig.panel->GetTrellin()->ActiveSelf());
    // The description is searched for within the text because the panel puts its translated
    // heading in front of it.
    EXPECT_NE(rig.panelTask->text().find(quarry->MissionTasks()[0]->GetDescription()), std::string::npos)
        << rig.panelTask->text();
    // Here the panel is closed through the indicator, without the panel's own exit button, which
    // this rig does not have.
    rig.indicator->CloseEnlargedPanel();
    EXPECT_FALSE(rig.panel->GetTrellin()->ActiveSelf());
}

TEST_F(MissionTaskIndicatorTest, WithoutALargeViewItNeitherHoversNorOpensAnything) {
    LargeViewRig rig = MakeLargeViewRig(false);
    rig.indicator->Init(quarry);
    // The button exists and its event is raised, but without a large view Awake attached no
    // handlers, so look and order stay as they were.
    rig.button->OnPointerEntered.Invoke();
    EXPECT_FALSE(rig.hover->ActiveSelf());
    EXPECT_TRUE(rig.normal->ActiveSelf());
    EXPECT_EQ(rig.indicator->GetTrellin()->GetTransform()->GetSiblingIndex(), 0);
    // Nothing is compared after these two calls; the test passes if they return normally with no
    // large view set.
    rig.button->onClick.Invoke();
    rig.indicator->CloseEnlargedPanel();
}

// Adds nothing of its own, but gives the summary tests their own suite name while keeping the
// mission and the completed task.
class MissionTasksSummaryDisplayTest : public MissionTaskIndicatorTest {};

TEST_F(MissionTasksSummaryDisplayTest, SweepsAFreshlyCompletedTaskInOnceAndHidesIndicatorsWithoutATask) {
    Smeltry::Trellin* root = Smeltry::Trellin::Create("Tasks");
    auto* display = root->AddComponent<MissionTasksSummaryDisplay>();
    std::vector<Smeltry::Trellin*> strikes;
    // One indicator more than the Quarry has tasks.
    for (std::size_t i = 0; i <= quarry->MissionTasks().size(); ++i) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Task" + std::to_string(i), root->GetTransform());
        auto* group = object->AddComponent<Smeltry::CanvasGroup>();
        Smeltry::Trellin* strike = Smeltry::Trellin::Create("Strike", object->GetTransform());
        auto* indicator = object->AddComponent<MissionSummaryScreenTaskIndicator>();
        indicator->canvasGroup = Smeltry::Ref<Smeltry::CanvasGroup>(group);
        indicator->strikeThrough = Smeltry::Ref<Smeltry::Trellin>(strike);
        // Each of the three outcomes gets a different event number, so they remain distinct.
        indicator->freshlyCompletedSfx = Utils::VellumDropdowns::WiseEvent(1u);
        indicator->completedSfx = Utils::VellumDropdowns::WiseEvent(2u);
        indicator->uncompletedSfx = Utils::VellumDropdowns::WiseEvent(3u);
        display->taskIndicators.emplace_back(indicator);
        strikes.push_back(strike);
    }
    // Both rounds use the same display and save: the first Init finds the completion fresh, the
    // second finds it already shown.
    for (const bool firstSummary : {true, false}) {
        SCOPED_TRACE(firstSummary);
        display->Init(quarry);
        EXPECT_TRUE(display->taskIndicators[0]->GetTrellin()->ActiveSelf());
        EXPECT_TRUE(display->taskIndicators[1]->GetTrellin()->ActiveSelf());
        EXPECT_FALSE(display->taskIndicators.back()->GetTrellin()->ActiveSelf());
        EXPECT_TRUE(strikes[0]->ActiveSelf());
        EXPECT_FALSE(strikes[1]->ActiveSelf());
        // A width scale of 0 leaves the active strike mark invisible until the animation widens
        // it; in the second round it is at full width at once.
        EXPECT_EQ(strikes[0]->GetTransform()->LocalScale().x, firstSummary ? 0.0f : 1.0f)
            << "only a fresh completion sweeps its strike-through in";
        bool played = false;
        // The callback sets a local flag by reference, which works because the wait below ends
        // within the same round.
        display->GetShowAnimation()->Play([&played] { played = true; });
        ASSERT_TRUE(RunUntil([&] { return played; }, 72 * 3));
        // Both rounds must end alike, with the mark at full width and the indicator fully opaque,
        // whether or not the mark was swept in.
        EXPECT_EQ(strikes[0]->GetTransform()->LocalScale().x, 1.0f);
        EXPECT_EQ(display->taskIndicators[0]->canvasGroup->alpha(), 1.0f);
    }
}

}  // namespace
}  // namespace Grimhollow::Hub
