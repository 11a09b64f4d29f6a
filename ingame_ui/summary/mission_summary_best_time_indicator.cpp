/*
 * Shows a best result, either a mission time or a shooting range score. Both Init overloads write
 * the value's text and then go through ShowValue, which picks the colour and rebuilds the show
 * animation with or without the "new" sticker. An animation fetched before Init is therefore out
 * of date.
 */
#include "ingame_ui/summary/mission_summary_best_time_indicator.h"

#include <cmath>

#include <fmt/format.h>

#include "core/save/mission_summary_info.h"
#include "engine/object/exceptions.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "ingame_ui/summary/summary_indicator_animations.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

using ShootingRange::ShootingRangeCourseType;

void MissionSummaryBestTimeIndicator::Describe(Smeltry::TypeBuilder<MissionSummaryBestTimeIndicator>& t) {
    t.Field("timeLabelText", &MissionSummaryBestTimeIndicator::timeLabelText);
    t.Field("timeValueText", &MissionSummaryBestTimeIndicator::timeValueText);
    t.Field("newSticker", &MissionSummaryBestTimeIndicator::newSticker);
    t.Field("newBestTimeColor", &MissionSummaryBestTimeIndicator::newBestTimeColor);
}

void MissionSummaryBestTimeIndicator::Awake() {
    // A plain animation without the sticker, there for callers that ask before any Init.
    showAnimation = SummaryIndicatorAnimations::LabelAndValue(timeLabelText.Get(), timeValueText.Get());
}

void MissionSummaryBestTimeIndicator::Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info) {
    if (Smeltry::Text* value = timeValueText.Get())
        value->SetText(Utils::TimeFormatTool::FormatTime(info.BestTime()));
    // New when there was no earlier best (zero or less) or this run was strictly faster. With a
    // best of 70, a run of 60 is new and a run of 70 is not. How the run ended plays no part, so a
    // death can set a best too.
    ShowValue(!(info.previousBestTime > 0.0f && info.thisRunTime >= info.previousBestTime));
}

void MissionSummaryBestTimeIndicator::Init(const ShootingRange::AbstractShootingRangeCourse& course,
                                           float value, bool hasNewBest) {
    std::string text;
    switch (course.CourseType()) {
        case ShootingRangeCourseType::Speed:
            text = Utils::TimeFormatTool::FormatTime(value);
            break;
        case ShootingRangeCourseType::Accuracy:
            // Rounded to a whole number and padded with zeros to five digits: 830 becomes "00830".
            text = fmt::format("{:05d}", static_cast<long long>(std::lround(value)));
            break;
        case ShootingRangeCourseType::Quickdraw:
            // Two decimals and the unit: 12.5 becomes "12.50 DPS".
            text = fmt::format("{:.2f}", value) + DPS_UNIT_TEXT;
            break;
        default:
            // Thrown before the text, colour or animation is touched, so the read-out keeps its
            // former state.
            throw Smeltry::ArgumentOutOfRangeException("CourseType", kUnknownCourseTypeMessage);
    }
    if (Smeltry::Text* valueText = timeValueText.Get()) valueText->SetText(text);
    ShowValue(hasNewBest);
}

void MissionSummaryBestTimeIndicator::ShowValue(bool isNewBest) {
    if (Smeltry::Text* value = timeValueText.Get())
        value->SetColor(isNewBest ? newBestTimeColor : Smeltry::Color::white());
    // Rebuilt on each call because the sticker is part of the animation; a null sticker leaves it
    // out.
    showAnimation = SummaryIndicatorAnimations::LabelAndValue(timeLabelText.Get(), timeValueText.Get(),
                                                              isNewBest ? newSticker.Get() : nullptr);
}

void MissionSummaryBestTimeIndicator::Hide() {
    SummaryIndicatorAnimations::HideTexts(timeLabelText.Get(), timeValueText.Get());
    // The sticker is no text, so HideTexts does not cover it. Left visible, it would still mark a
    // later result that is not new.
    if (Smeltry::CanvasGroup* sticker = newSticker.Get()) sticker->SetAlpha(0.0f);
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
