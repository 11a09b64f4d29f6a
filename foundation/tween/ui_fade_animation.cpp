/*
 * Writes a fading alpha to a canvas group or a graphic. Each constructor fills one of two Refs,
 * and SetValue writes to whichever yields an object.
 */
#include "foundation/tween/ui_fade_animation.h"

namespace VORN::Tween {

UIFadeAnimation::UIFadeAnimation(Smeltry::Graphic* target, float fromValue, float toValue, float duration,
                                 Easings::EasingFunction easing)
    : AbstractFloatAnimation(target ? target->GetTrellin() : nullptr, fromValue, toValue, duration,
                             std::move(easing)),
      graphic(target) {}

// Leaves the graphic Ref empty, so SetValue touches the group alone.
UIFadeAnimation::UIFadeAnimation(Smeltry::CanvasGroup* target, float fromValue, float toValue, float duration,
                                 Easings::EasingFunction easing)
    : AbstractFloatAnimation(target ? target->GetTrellin() : nullptr, fromValue, toValue, duration,
                             std::move(easing)),
      canvasGroup(target) {}

void UIFadeAnimation::SetValue(float value) {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(value);
    if (Smeltry::Graphic* g = graphic.Get()) {
        // The colour is read anew at each step, so red, green and blue changed by other code
        // during the fade survive.
        Smeltry::Color color = g->color();
        color.a = value;
        g->SetColor(color);
    }
}

}  // namespace VORN::Tween
