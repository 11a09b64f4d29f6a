#pragma once

#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "range/shooting_range_grade_config.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Dialogue {
class DialogueService;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
}
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardDisplay;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class QuitCourseButton;

// One grade row of the summary's table: struck through when the best grade reaches it, drawn
// across when this run reached it.
class ShootingRangeCourseSummaryGradeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeCourseSummaryGradeIndicator, Smeltry::Cogwork)

  public:
    enum class RowState { NotAchieved, AchievedNow, AchievedBefore };

    static void Describe(Smeltry::TypeBuilder<ShootingRangeCourseSummaryGradeIndicator>& t);

    void Init(const AbstractShootingRangeCourse* course);
    RowState State() const { return state; }

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Text> gradeValue;
    Smeltry::Ref<Smeltry::Trellin> strikeThrough;
    Smeltry::Ref<Smeltry::Text> taskDescriptionText;
    ShootingRangeGrade grade = ShootingRangeGrade::F;
    Utils::VellumDropdowns::WiseEvent completedSfx;
    Utils::VellumDropdowns::WiseEvent uncompletedSfx;
    Utils::VellumDropdowns::WiseEvent freshlyCompletedSfx;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    RowState state = RowState::NotAchieved;
};

// The summary's grade table: the rows appear one after another.
class ShootingRangeCourseGradesDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeCourseGradesDisplay, Smeltry::Cogwork)

  public:
    static constexpr float WAIT_BETWEEN_TASKS = 0.1f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangeCourseGradesDisplay>& t);

    void Init(const AbstractShootingRangeCourse* course);
    // Shows the rows in order, WAIT_BETWEEN_TASKS apart on real time.
    Smeltry::Task<> PlayShowAnimation();

    std::vector<Smeltry::Ref<ShootingRangeCourseSummaryGradeIndicator>> gradeIndicators;
};

// The end-of-course panel: the run's value, grade, bests and currency reward, then the ways on:
// the same course again, another course, or (during the range stage of the onboarding) the hub.
// It also answers a give-up and the pause menu's quit and restart.
class ShootingRangeSummaryPanel : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeSummaryPanel, Smeltry::Cogwork)

  public:
    static constexpr int S_GRADE_REWARD = 50;
    static constexpr int A_GRADE_REWARD = 25;
    static constexpr int B_GRADE_REWARD = 10;
    static constexpr int C_GRADE_REWARD = 5;
    static constexpr int D_GRADE_REWARD = 1;
    static constexpr float ANIMATION_ACCELERATION = 5.0f;
    static constexpr float BUTTONS_ACTIVATIONS_DELAY = 0.3f;
    static constexpr const char* DPS_UNIT_TEXT = " DPS";

    static void Describe(Smeltry::TypeBuilder<ShootingRangeSummaryPanel>& t);

    static int RewardFor(ShootingRangeGrade grade);

    void Init(AbstractShootingRangeCourse* course);
    void Hide();
    void HandleCourseFinished();
    void HandleCourseQuit();
    void HandlePauseMenuQuit();
    void HandlePauseMenuRestart();
    void RestartCourse();
    void BackToCourseSelect(bool isFolderPersistent);
    void BackToReselect() { BackToCourseSelect(false); }
    void BackToHub();
    void RefreshTranslation();

    bool IsRevealing() const { return isRevealing; }
    bool IsAccelerated() const { return isAccelerated; }

    // True after a give-up (back where the player left off), false after the reselect button.
    Smeltry::Event<bool> OnSelectDifferentCourse;

    Smeltry::Ref<Hub::UI::CanvasAnimator> summaryCanvas;
    Smeltry::Ref<Smeltry::CanvasGroup> buttonsAndHelpCanvasGroup;
    Smeltry::Ref<Smeltry::Button> restartButton;
    Smeltry::Ref<Smeltry::Button> reselectCourseButton;
    Smeltry::Ref<Smeltry::Button> hubButton;
    Smeltry::Ref<Smeltry::Text> mainTitleText;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Text> missionTimeText;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Text> toiletPaperText;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<ShootingRangeCourseGradesDisplay> courseGradesDisplay;
    Smeltry::Ref<Hub::Leaderboards::LeaderboardDisplay> leaderboardDisplay;
    Smeltry::Ref<QuitCourseButton> quitCourseButton;
    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> onboardingLines;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;
    Utils::VellumDropdowns::WiseEvent clickEvent;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> FinishFlow();
    Smeltry::Task<> RevealFlow();
    Smeltry::Task<> BackToHubFlow();
    // A step of the reveal built with the panel: shortened for good once the player sped it up.
    float Step(float seconds) const { return isAccelerated ? seconds / ANIMATION_ACCELERATION : seconds; }
    void SetButtonsShown(bool restart, bool reselect, bool hub);
    void ArmQuitButton(const AbstractShootingRangeCourse& course);

    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<AbstractShootingRangeCourse> currentCourse;
    bool isRevealing = false;
    bool isAccelerated = false;
    int revealGeneration = 0;
};

}  // namespace Grimhollow::ShootingRange
