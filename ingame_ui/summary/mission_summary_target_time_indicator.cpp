/*
 * Shows the target time until an earlier run has met it. Init either chooses an empty animation or
 * writes the target, colours it by this run's success and builds the animation, with the sticker
 * on success. Hide is called beforehand, since the empty animation does not remove what is already
 * visible.
 */
#include "ingame_ui/summary/mission_summary_target_time_indicator.h"

#include "core/save/mission_summary_info.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/paralleled_animation.h"
#include "ingame_ui/summary/summary_indicator_animations.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

void MissionSummaryTargetTimeIndicator::Describe(Smeltry::TypeBuilder<MissionSummaryTargetTimeIndicator>& t) {
    t.Field("timeLabelText", &MissionSummaryTargetTimeIndicator::timeLabelText);
    t.Field("timeValueText", &MissionSummaryTargetTimeIndicator::timeValueText);
    t.Field("completeSticker", &MissionSummaryTargetTimeIndicator::completeSticker);
    t.Field("achievedColor", &MissionSummaryTargetTimeIndicator::achievedColor);
    t.Field("notAchievedColor", &MissionSummaryTargetTimeIndicator::notAchievedColor);
}

void MissionSummaryTargetTimeIndicator::Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info) {
    const float previousBest = info.previousBestTime;
    const float target = info.targetTime;
    // An earlier best equal to the target counts as having met it. The text and colour stay as
    // they were, because nothing will reveal them.
    if (previousBest > 0.0f && previousBest <= target) {
        showAnimation = SummaryIndicatorAnimations::Nothing();
        return;
    }
    // Dying fails the target even within the time: a death at 30 seconds with a target of 90 gets
    // notAchievedColor and no sticker.
    const bool achieved = target >= info.thisRunTime && info.endMissionReason != EndMissionReason::Died;
    if (Smeltry::Text* value = timeValueText.Get()) {
        value->SetColor(achieved ? achievedColor : notAchievedColor);
        value->SetText(Utils::TimeFormatTool::FormatTime(target));
    }
    showAnimation = SummaryIndicatorAnimations::LabelAndValue(timeLabelText.Get(), timeValueText.Get(),
                                                              achieved ? completeSticker.Get() : nullptr);
}

void MissionSummaryTargetTimeIndicator::Hide() {
    SummaryIndicatorAnimations::HideTexts(timeLabelText.Get(), timeValueText.Get());
    // The sticker is hidden through its alpha, apart from the texts, so that it stays away when
    // the run misses the target.
    if (Smeltry::CanvasGroup* sticker = completeSticker.Get()) sticker->SetAlpha(0.0f);
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
