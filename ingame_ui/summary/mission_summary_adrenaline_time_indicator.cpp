/*
 * Fills and reveals the read-out of the time saved by slow motion. Awake builds the show animation
 * once from the two texts, Init writes the value, and Hide clears both texts away before the
 * animation brings them in.
 */
#include "ingame_ui/summary/mission_summary_adrenaline_time_indicator.h"

#include "core/save/mission_summary_info.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/summary/summary_indicator_animations.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

using Utils::Animation::CommonAnimations;

void MissionSummaryAdrenalineTimeIndicator::Describe(
    Smeltry::TypeBuilder<MissionSummaryAdrenalineTimeIndicator>& t) {
    t.Field("timeLabelText", &MissionSummaryAdrenalineTimeIndicator::timeLabelText);
    t.Field("timeValueText", &MissionSummaryAdrenalineTimeIndicator::timeValueText);
}

void MissionSummaryAdrenalineTimeIndicator::Awake() {
    auto show = std::make_shared<VORN::Tween::SequencedAnimation>();
    // The label is added before the value, so the sequence swipes them in one after the other. A
    // text that is not assigned is left out, and the other still shows.
    if (timeLabelText.Get() != nullptr) show->Add(CommonAnimations::SwipeFadeRight(timeLabelText.Get()));
    if (timeValueText.Get() != nullptr) show->Add(CommonAnimations::SwipeFadeRight(timeValueText.Get()));
    showAnimation = show;
}

void MissionSummaryAdrenalineTimeIndicator::Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info) {
    if (Smeltry::Text* value = timeValueText.Get()) {
        // Slow motion makes game time run behind real time, so the difference is what was saved:
        // 120 real seconds against 90 game seconds reads "-00:30.000".
        value->SetText("-" + Utils::TimeFormatTool::FormatTime(info.thisRunUnscaledTime - info.thisRunTime));
    }
}

void MissionSummaryAdrenalineTimeIndicator::Hide() {
    SummaryIndicatorAnimations::HideTexts(timeLabelText.Get(), timeValueText.Get());
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
