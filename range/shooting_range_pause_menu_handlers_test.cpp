/*
 * Checks which of three pause menu buttons are shown before, during and after a course, for
 * several pairs of onboarding state and course type. Each case makes a range session, takes the
 * handlers from its container and raises course events by hand, so no real course has to run. The
 * buttons are read back from the menu's own objects, which covers the path from event to visible
 * button. The cases share one save, so the onboarding state carries over from one to the next.
 */
#include "range/shooting_range_pause_menu_handlers.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/config/shooting_range_course_config.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/actions/scene_exit_test_support.h"
#include "range/abstract_shooting_range_course.h"
#include "range/register_types.h"

namespace Grimhollow::ShootingRange {
namespace {

using Gameplay::UI::PauseMenu::PauseMenu;

// The defaulted comparison lets one EXPECT_EQ check the three flags together; the order is exit to
// hub, restart, quit, and the case table relies on it.
struct Buttons {
    bool exitToHub = false;
    bool restart = false;
    bool quit = false;
    bool operator==(const Buttons&) const = default;
};

// The core scene's pause menu over a range session, the save at a given onboarding state.
class ShootingRangePauseMenuHandlersTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        RegisterShootingRangeTypes();
        menu = PauseMenu::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the menu
        // without checking it again.
        ASSERT_NE(menu.Get(), nullptr);
    }
    // Moves forward only: a save already at or past the wanted state is left as it is. The case
    // table therefore has to list its states in rising order, as it does with 1, 1, 4.
    static void MoveOnboardingTo(int state) {
        Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
        while (static_cast<int>(onboarding.OnboardingState()) < state)
            onboarding.TryMoveToNextState(onboarding.OnboardingState());
    }
    Buttons Shown() const {
        return {menu->exitToHubButton->GetTrellin()->ActiveSelf(),
                menu->restartButton->GetTrellin()->ActiveSelf(),
                menu->quitButton->GetTrellin()->ActiveSelf()};
    }
    Smeltry::Ref<PauseMenu> menu;
};

TEST_F(ShootingRangePauseMenuHandlersTest, TheButtonsFollowTheCourseAndTheRangesOnboardingStep) {
    struct Case {
        int onboardingState;
        bool trainingCourse;
        Buttons ready, started, ended;
    };
    // State 1 is the range's onboarding step, so exit to hub is off at first in both of its cases;
    // only the training course also withholds restart and quit. At state 4 the same training
    // course can be left freely.
    for (const Case& c : {Case{1, true, {false, false, false}, {false, false, false}, {true, false, false}},
                          Case{1, false, {false, false, false}, {false, true, true}, {true, false, false}},
                          Case{4, true, {true, false, false}, {false, true, true}, {true, false, false}}}) {
        MoveOnboardingTo(c.onboardingState);
        Gameplay::GameSession& range = MakeSession(Gameplay::GameMode::ShootingRange);
        auto* handlers = range.DependencyContainer().GetDependency<ShootingRangePauseMenuHandlers>();
        ASSERT_NE(handlers, nullptr);
        EXPECT_EQ(Shown(), c.ready) << c.onboardingState;

        Config::ShootingRangeCourseConfig config;
        config.SetIsTrainingCourse(c.trainingCourse);
        auto* course = Smeltry::Trellin::Create("Course")->AddComponent<SpeedShootingRangeCourse>();
        course->courseConfig = &config;
        auto* earlier = Smeltry::Trellin::Create("Earlier")->AddComponent<SpeedShootingRangeCourse>();
        // The second Init has to replace the first, which the event from the earlier course checks
        // below.
        handlers->Init(earlier);
        handlers->Init(course);
        course->OnCourseStarted.Invoke();
        EXPECT_EQ(Shown(), c.started) << c.onboardingState << " " << c.trainingCourse;
        earlier->OnCourseGivenUp.Invoke();
        EXPECT_EQ(Shown(), c.started) << "a course no longer followed changes nothing";
        course->OnCourseFinished.Invoke();
        EXPECT_EQ(Shown(), c.ended);
        // A second run ends by giving up, which must leave the same buttons as finishing did.
        course->OnCourseStarted.Invoke();
        course->OnCourseGivenUp.Invoke();
        EXPECT_EQ(Shown(), c.ended);
        // The session goes before the courses its handlers follow, and the courses go before the
        // local config they point to leaves scope.
        session.reset();
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
        Smeltry::Object::DestroyImmediate(earlier->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
