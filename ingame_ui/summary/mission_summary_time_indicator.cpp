/*
 * Shows the run's time, first as real time and then counting to game time. Awake builds two
 * animations, one that reveals the text and one that changes its number; Init stores both times
 * and writes the real one as the starting text.
 */
#include "ingame_ui/summary/mission_summary_time_indicator.h"

#include <glm/common.hpp>

#include "core/save/mission_summary_info.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using Utils::TimeFormatTool;

void MissionSummaryTimeIndicator::Describe(Smeltry::TypeBuilder<MissionSummaryTimeIndicator>& t) {
    t.Field("timeText", &MissionSummaryTimeIndicator::timeText);
}

void MissionSummaryTimeIndicator::Awake() {
    auto show = std::make_shared<VORN::Tween::SequencedAnimation>();
    // Hide disables the text, so the sequence has to enable it before the swipe can be seen.
    C::Enable(*show, timeText.Get(), true);
    show->Add(Utils::Animation::CommonAnimations::CascadingTextSwipeFade(timeText.Get()));
    showAnimation = show;
    const Smeltry::Ref<MissionSummaryTimeIndicator> self(this);
    textChangeAnimation = std::make_shared<VORN::Tween::CustomAnimation<>>(
        [self](float t) {
            // The times are read from the component at each step and not captured, so Init may set
            // them after Awake has built the animation.
            MissionSummaryTimeIndicator* indicator = self.Get();
            if (indicator == nullptr || indicator->timeText.Get() == nullptr) return;
            // Blends from real to game time: with 120 and 90, the text shows 120 at 0, 105 at 0.5
            // and 90 at 1.
            indicator->timeText->SetText(
                TimeFormatTool::FormatTime(glm::mix(indicator->unscaledTime, indicator->time, t)));
        },
        0.0f, 1.0f, kTextChangeDuration, VORN::Tween::Easings::Ease::Circ::InOut);
}

void MissionSummaryTimeIndicator::Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info) {
    time = info.thisRunTime;
    unscaledTime = info.thisRunUnscaledTime;
    if (Smeltry::Text* text = timeText.Get()) text->SetText(TimeFormatTool::FormatTime(unscaledTime));
}

void MissionSummaryTimeIndicator::Hide() {
    if (Smeltry::Text* text = timeText.Get()) text->SetEnabled(false);
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
