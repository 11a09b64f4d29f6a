/*
 * Applies the colours of a fade to a UI graphic, which it holds through a Ref.
 */
#include "foundation/tween/ui_color_fade_animation.h"

namespace VORN::Tween {

// The base takes the graphic's Trellin, so a null graphic is checked before GetTrellin is called
// on it.
UIColorFadeAnimation::UIColorFadeAnimation(Smeltry::Graphic* target, const Smeltry::Color& fromValue,
                                           const Smeltry::Color& toValue, float duration,
                                           Easings::EasingFunction easing)
    : AbstractColorFadeAnimation(target ? target->GetTrellin() : nullptr, fromValue, toValue, duration,
                                 std::move(easing)),
      graphic(target) {}

void UIColorFadeAnimation::SetColor(const Smeltry::Color& color) {
    // Does nothing when the Ref yields no graphic.
    if (Smeltry::Graphic* g = graphic.Get()) g->SetColor(color);
}

}  // namespace VORN::Tween
