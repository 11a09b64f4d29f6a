/*
 * Shows the best time that this run has just replaced. Init decides whether there is anything to
 * show and sets the animation to match; there is no Awake here, so GetShowAnimation returns an
 * empty pointer until Init has run.
 */
#include "ingame_ui/summary/mission_summary_previous_best_time_indicator.h"

#include "core/save/mission_summary_info.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/paralleled_animation.h"
#include "ingame_ui/summary/summary_indicator_animations.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

void MissionSummaryPreviousBestTimeIndicator::Describe(
    Smeltry::TypeBuilder<MissionSummaryPreviousBestTimeIndicator>& t) {
    t.Field("timeLabelText", &MissionSummaryPreviousBestTimeIndicator::timeLabelText);
    t.Field("timeValueText", &MissionSummaryPreviousBestTimeIndicator::timeValueText);
}

void MissionSummaryPreviousBestTimeIndicator::Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info) {
    const float previousBest = info.previousBestTime;
    // Needs a record, a strictly faster run and an old best that had already met the target. With
    // a target of 90, going from 70 to 60 shows 70; going from 100 to 80 shows nothing, as the
    // target read-out appears then.
    if (previousBest > 0.0f && info.thisRunTime < previousBest && previousBest <= info.targetTime) {
        if (Smeltry::Text* value = timeValueText.Get())
            value->SetText(Utils::TimeFormatTool::FormatTime(previousBest));
        showAnimation = SummaryIndicatorAnimations::LabelAndValue(timeLabelText.Get(), timeValueText.Get());
    } else {
        // An empty animation instead of a null pointer, so the caller can play it without a check.
        showAnimation = SummaryIndicatorAnimations::Nothing();
    }
}

void MissionSummaryPreviousBestTimeIndicator::Hide() {
    SummaryIndicatorAnimations::HideTexts(timeLabelText.Get(), timeValueText.Get());
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
