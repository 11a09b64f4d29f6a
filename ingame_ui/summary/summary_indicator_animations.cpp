/*
 * Builds small tween pieces and leaves playing them to the caller, keeping no state of its own.
 * Text and sticker pointers may be null, and a null one is left out.
 */
#include "ingame_ui/summary/summary_indicator_animations.h"

#include "foundation/tween/common_animations.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

using Utils::Animation::CommonAnimations;

std::shared_ptr<VORN::Tween::ParalleledAnimation> SummaryIndicatorAnimations::LabelAndValue(
    Smeltry::Text* label, Smeltry::Text* value, Smeltry::CanvasGroup* sticker) {
    // With all three pointers null the result is an empty parallel animation, not a null pointer.
    auto parallel = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (label != nullptr) parallel->Add(CommonAnimations::FadeIn(label));
    if (value != nullptr) parallel->Add(CommonAnimations::FadeIn(value));
    if (sticker != nullptr) parallel->Add(CommonAnimations::FadeInAndScaleDownToOne(sticker));
    return parallel;
}

std::shared_ptr<VORN::Tween::WaitAnimation> SummaryIndicatorAnimations::Nothing() {
    // A real but very short wait, so callers get an animation to play and need no null check.
    return std::make_shared<VORN::Tween::WaitAnimation>(0.01f);
}

void SummaryIndicatorAnimations::HideTexts(Smeltry::Text* label, Smeltry::Text* value) {
    if (label != nullptr) label->SetEnabled(false);
    if (value != nullptr) value->SetEnabled(false);
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
