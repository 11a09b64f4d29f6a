#pragma once

#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

// The pieces the summary's time indicators build their show animations from.
struct SummaryIndicatorAnimations {
    // The label and the value fade in together; with a sticker, it pops in with them.
    static std::shared_ptr<VORN::Tween::ParalleledAnimation> LabelAndValue(
        Smeltry::Text* label, Smeltry::Text* value, Smeltry::CanvasGroup* sticker = nullptr);
    // What an indicator with nothing to show plays, so the reveal's rhythm stays.
    static std::shared_ptr<VORN::Tween::WaitAnimation> Nothing();
    static void HideTexts(Smeltry::Text* label, Smeltry::Text* value);
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
