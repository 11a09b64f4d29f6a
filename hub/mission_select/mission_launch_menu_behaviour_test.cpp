/*
 * Builds a launch panel by hand and checks when its start button answers. Two counters record how
 * often the callbacks given to Show have run. ShowPanel does not wait for the slide, so a test can
 * press buttons during it, or run frames first and press afterwards.
 */
#include "hub/mission_select/mission_launch_menu_behaviour.h"

#include <gtest/gtest.h>

#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/loadout/loadout_previewer_button.h"
#include "hub/mission_select/mission_select_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

class MissionLaunchMenuBehaviourTest : public Testing::MissionSelectFixture {
  protected:
    void SetUp() override {
        MissionSelectFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("LaunchPanel");
        // Kept inactive while the references are filled in, so that Awake finds the right area
        // when the object is activated below.
        object->SetActive(false);
        panel = object->AddComponent<MissionLaunchMenuBehaviour>();
        panel->canvasAnimator = Canvas(object);
        Smeltry::Trellin* area = Child(object, "RightArea");
        // The resting place; with the offset of 400, the slide runs between x 500 and x 100.
        area->GetTransform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
        panel->rightArea = area->AddComponent<Smeltry::RectTransform>();
        panel->startMissionButton = MakeButton(object, "Start");
        panel->leaderboardButton = MakeButton(object, "Leaderboard");
        panel->leaderboardPreviewerButton =
            Child(object, "Preview")->AddComponent<Leaderboards::LeaderboardPreviewerButton>();
        panel->loadoutPreviewer = Child(object, "Loadout")->AddComponent<LoadoutPreviewerButton>();
        object->SetActive(true);
        // Called by hand to connect the buttons; without it the presses below would reach nothing.
        panel->HandleSceneInitialized();
        mission = Mission("launch");
    }
    void ShowPanel() {
        panel
            ->Show(
                mission, [this] { ++starts; }, [this] { ++boards; })
            .Forget(panel);
    }
    float AreaX() const { return panel->rightArea->GetTrellin()->GetTransform()->LocalPosition().x; }

    MissionLaunchMenuBehaviour* panel = nullptr;
    Config::MissionConfig* mission = nullptr;
    int starts = 0;
    int boards = 0;
};

TEST_F(MissionLaunchMenuBehaviourTest, StartDuringTheSlideInDoesNothingAndAfterItLaunchesOnce) {
    ShowPanel();
    // The area is at its starting point before a single frame has run.
    EXPECT_FLOAT_EQ(AreaX(), 500.0f);
    // Both presses come before Show has stored its callbacks. The zero counts after the slide show
    // that neither was kept for later.
    panel->startMissionButton->onClick.Invoke();
    panel->leaderboardButton->onClick.Invoke();
    RunFrames(60);
    EXPECT_FLOAT_EQ(AreaX(), 100.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(boards, 0);
    EXPECT_EQ(panel->leaderboardPreviewerButton->LeaderboardApiName(), "launch_times");
    EXPECT_TRUE(panel->loadoutPreviewer->IsPreviewing());

    // The first press takes the callback and sets isBusy, which turns away the other two and the
    // one five frames later.
    for (int press = 0; press < 3; ++press) panel->startMissionButton->onClick.Invoke();
    RunFrames(5);
    panel->startMissionButton->onClick.Invoke();
    EXPECT_EQ(starts, 1);
}

TEST_F(MissionLaunchMenuBehaviourTest, StartSurvivesFastHidesAndABackPressDropsIt) {
    ShowPanel();
    RunFrames(60);
    // The leaderboard page takes the space and gives it back.
    panel->leaderboardButton->onClick.Invoke();
    panel->HideAsync(UI::UiAnimationType::Fast).Forget(panel);
    RunFrames(5);
    EXPECT_FALSE(panel->loadoutPreviewer->IsPreviewing());
    panel->ShowAsync(UI::UiAnimationType::Fast).Forget(panel);
    RunFrames(5);
    // Show was not called again, so this launch uses the callback that lived through the fast hide
    // and show.
    panel->startMissionButton->onClick.Invoke();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(starts, 1);

    // The press above used up the callback, so a new Show is needed before the back press has one
    // to drop.
    ShowPanel();
    RunFrames(60);
    panel->HideAsync(UI::UiAnimationType::Backward).Forget(panel);
    RunFrames(60);
    EXPECT_FLOAT_EQ(AreaX(), 500.0f);
    panel->ShowAsync(UI::UiAnimationType::Backward).Forget(panel);
    RunFrames(60);
    // The backward show has cleared isBusy by now, so only the dropped callback keeps the count at
    // 1.
    panel->startMissionButton->onClick.Invoke();
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
