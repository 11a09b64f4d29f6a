/*
 * Fills the board page for one course and shows or hides its canvas. Show looks up the course's
 * save record, picks the text and board format from the course type, and then starts ShowAsync;
 * the back button leads through Hide to HideAsync. Both button paths use the Forward animation
 * type, which switches the canvas at once, while Backward awaits the animation. Listeners of
 * OnHidden are told before the canvas goes.
 */
#include "range/menus/shooting_range_leaderboard_menu_behaviour.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/ui/canvas_animator.h"
#include "range/abstract_shooting_range_course.h"
#include "range/menus/range_menu_format.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeLeaderboardMenuBehaviour::Describe(
    Smeltry::TypeBuilder<ShootingRangeLeaderboardMenuBehaviour>& t) {
    t.Field("leaderboardDisplay", &ShootingRangeLeaderboardMenuBehaviour::leaderboardDisplay);
    t.Field("canvasAnimator", &ShootingRangeLeaderboardMenuBehaviour::canvasAnimator);
    t.Field("personalBestText", &ShootingRangeLeaderboardMenuBehaviour::personalBestText);
    t.Field("gradeText", &ShootingRangeLeaderboardMenuBehaviour::gradeText);
    t.Field("backButton", &ShootingRangeLeaderboardMenuBehaviour::backButton);
    t.Method("Hide", &ShootingRangeLeaderboardMenuBehaviour::Hide);
}

void ShootingRangeLeaderboardMenuBehaviour::Awake() {
    if (Smeltry::Button* button = backButton.Get())
        button->onClick.Add(this, &ShootingRangeLeaderboardMenuBehaviour::Hide);
}

// Mirrors Awake, so the button keeps no handler to a destroyed page.
void ShootingRangeLeaderboardMenuBehaviour::OnDestroy() {
    if (Smeltry::Button* button = backButton.Get())
        button->onClick.Remove(this, &ShootingRangeLeaderboardMenuBehaviour::Hide);
}

void ShootingRangeLeaderboardMenuBehaviour::Show(AbstractShootingRangeCourse* shootingRangeCourse) {
    const Config::ShootingRangeCourseConfig* config =
        shootingRangeCourse != nullptr ? shootingRangeCourse->CourseConfig() : nullptr;
    Save::ShootingRangeDataEntry record;
    // TryGetRecord fails on a null config, so the config can be dereferenced after the &&. With no
    // course, no record or no board name, the texts and the board keep what they held, and the
    // page is still shown below.
    if (MenuFormat::TryGetRecord(config, record) && !config->LeaderboardApiName().empty()) {
        std::string best;
        Hub::Leaderboards::LeaderboardDisplayFormat format =
            Hub::Leaderboards::LeaderboardDisplayFormat::Time;
        switch (MenuFormat::CourseTypeOf(config)) {
            case ShootingRangeCourseType::Speed:
                // The placeholder time is matched within one second instead of exactly. 3599.2 is
                // 0.79 away from 3599.99 and gives dashes; 3598.5 is 1.49 away and is printed as a
                // time.
                best = std::fabs(record.BestTime() - MAX_TIME_VALUE) < 1.0f
                           ? "--:--.---"
                           : MenuFormat::FormatValue(ShootingRangeCourseType::Speed, record.BestTime(), 2);
                break;
            case ShootingRangeCourseType::Accuracy:
                format = Hub::Leaderboards::LeaderboardDisplayFormat::IntPoints;
                // A score of exactly zero means there is nothing to show yet. The decimals
                // argument has no effect for this kind, which prints whole numbers.
                best = record.BestScore() == 0.0f ? "-----"
                                                  : MenuFormat::FormatValue(ShootingRangeCourseType::Accuracy,
                                                                            record.BestScore(), 2);
                break;
            case ShootingRangeCourseType::Quickdraw:
                format = Hub::Leaderboards::LeaderboardDisplayFormat::FloatPoints;
                // Zero is again the mark for no result; other values get two decimals here,
                // whereas the rank box prints one.
                best = record.BestDps() == 0.0f
                           ? "---"
                           : MenuFormat::FormatValue(ShootingRangeCourseType::Quickdraw, record.BestDps(), 2);
                break;
            default:
                // Thrown before ShowAsync is started, so an unknown type leaves the page as it
                // was.
                throw Smeltry::ArgumentOutOfRangeException("courseType");
        }
        if (Hub::Leaderboards::LeaderboardDisplay* board = leaderboardDisplay.Get())
            board->PopulateLeaderboard(config->LeaderboardApiName(), format);
        if (Smeltry::Text* text = personalBestText.Get()) text->SetText(best);
        if (Smeltry::Text* text = gradeText.Get()) text->SetText(MenuFormat::GradeLetter(record.BestGrade()));
    }
    ShowAsync(Hub::UI::UiAnimationType::Forward).Forget(this);
}

void ShootingRangeLeaderboardMenuBehaviour::Hide() {
    HideAsync(Hub::UI::UiAnimationType::Forward).Forget(this);
}

// The caller's type decides whether the task waits: Backward completes after the canvas animation,
// any other type completes straight after the instant switch. Without a canvas it finishes at
// once.
Smeltry::Task<> ShootingRangeLeaderboardMenuBehaviour::ShowAsync(Hub::UI::UiAnimationType type) {
    Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get();
    if (canvas == nullptr) co_return;
    if (type == Hub::UI::UiAnimationType::Backward) {
        co_await canvas->ShowAsync();
    } else {
        canvas->ShowInstant();
    }
}

Smeltry::Task<> ShootingRangeLeaderboardMenuBehaviour::HideAsync(Hub::UI::UiAnimationType type) {
    // Raised ahead of the null check and the hiding, so listeners are told even when there is no
    // canvas, and they still find the page visible if it was.
    OnHidden.Invoke();
    Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get();
    if (canvas == nullptr) co_return;
    if (type == Hub::UI::UiAnimationType::Backward) {
        co_await canvas->HideAsync();
    } else {
        canvas->HideInstant();
    }
}

}  // namespace Grimhollow::ShootingRange
