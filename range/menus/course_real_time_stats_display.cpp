/*
 * Keeps one text in step with a course by listening to its events and reading it each frame. Init
 * subscribes four handlers and OnDestroy removes the same four. The start event sets
 * isCourseRunning and finishing or giving up clears it; both put the placeholder for the course
 * type back. While the flag is set, Update writes the speed clock or the quickdraw rate, whereas
 * the accuracy score changes only when a target is hit.
 */
#include "range/menus/course_real_time_stats_display.h"

#include <fmt/format.h>

#include "engine/object/exceptions.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::ShootingRange {

void CourseRealTimeStatsDisplay::Describe(Smeltry::TypeBuilder<CourseRealTimeStatsDisplay>& t) {
    t.Field("statValueText", &CourseRealTimeStatsDisplay::statValueText);
}

void CourseRealTimeStatsDisplay::Init(AbstractShootingRangeCourse* course) {
    // Stored even when null, so that Update and the handlers then find no course and do nothing.
    currentCourse = course;
    if (course == nullptr) return;
    course->OnCourseStarted.Add(this, &CourseRealTimeStatsDisplay::HandleCourseStarted);
    course->OnCourseFinished.Add(this, &CourseRealTimeStatsDisplay::HandleCourseEnded);
    course->OnCourseGivenUp.Add(this, &CourseRealTimeStatsDisplay::HandleCourseEnded);
    course->OnTargetHit.Add(this, &CourseRealTimeStatsDisplay::HandleTargetHit);
}

void CourseRealTimeStatsDisplay::HandleCourseStarted() {
    isCourseRunning = true;
    SetDefaultValues();
}

void CourseRealTimeStatsDisplay::HandleCourseEnded() {
    isCourseRunning = false;
    SetDefaultValues();
}

void CourseRealTimeStatsDisplay::SetDefaultValues() {
    const AbstractShootingRangeCourse* course = currentCourse.Get();
    Smeltry::Text* text = statValueText.Get();
    if (course == nullptr || text == nullptr) return;
    // The type is read from the course at each call, not kept from Init. A type without a
    // placeholder throws here, as soon as the course starts, instead of leaving an old value on
    // show.
    switch (course->CourseType()) {
        case ShootingRangeCourseType::Speed:
            text->SetText(DEFAULT_TIME_VALUE);
            break;
        case ShootingRangeCourseType::Accuracy:
            text->SetText(DEFAULT_ACCURACY_VALUE);
            break;
        case ShootingRangeCourseType::Quickdraw:
            text->SetText(std::string(DEFAULT_DPS_VALUE) + DPS_UNITS);
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("courseType");
    }
}

void CourseRealTimeStatsDisplay::Update() {
    const AbstractShootingRangeCourse* course = currentCourse.Get();
    Smeltry::Text* text = statValueText.Get();
    if (course == nullptr || text == nullptr || !isCourseRunning) return;
    // The placeholder stays until the timer runs, so the time between the start and the first
    // counted moment shows dashes, not a zero clock.
    if (course->CourseType() == ShootingRangeCourseType::Speed && course->IsTimerRunning()) {
        text->SetText(Utils::TimeFormatTool::FormatTime(course->RunTime()));
    } else if (course->CourseType() == ShootingRangeCourseType::Quickdraw && course->RunTime() > 0.0f) {
        // Two decimals and the unit, so 12.5 reads "12.50 DPS". Until the run time rises above
        // zero the placeholder stands.
        text->SetText(fmt::format("{:.2f}{}", course->RunDps(), DPS_UNITS));
    }
}

void CourseRealTimeStatsDisplay::HandleTargetHit() {
    const AbstractShootingRangeCourse* course = currentCourse.Get();
    if (course == nullptr || course->CourseType() != ShootingRangeCourseType::Accuracy) return;
    // Pads with zeros to five digits to match the five dashes: 42 reads "00042". A longer score is
    // written in full.
    if (Smeltry::Text* text = statValueText.Get()) text->SetText(fmt::format("{:05.0f}", course->RunScore()));
}

void CourseRealTimeStatsDisplay::OnDestroy() {
    // If the course was destroyed first there is nothing left to unsubscribe from. Otherwise the
    // handlers must go, or the course would call a destroyed display.
    AbstractShootingRangeCourse* course = currentCourse.Get();
    if (course == nullptr) return;
    course->OnCourseStarted.Remove(this, &CourseRealTimeStatsDisplay::HandleCourseStarted);
    course->OnCourseFinished.Remove(this, &CourseRealTimeStatsDisplay::HandleCourseEnded);
    course->OnCourseGivenUp.Remove(this, &CourseRealTimeStatsDisplay::HandleCourseEnded);
    course->OnTargetHit.Remove(this, &CourseRealTimeStatsDisplay::HandleTargetHit);
    isCourseRunning = false;
    SetDefaultValues();
}

}  // namespace Grimhollow::ShootingRange
