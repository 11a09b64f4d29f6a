/*
 * Fades a sprite by reading its current colour, replacing the alpha and writing it back. The base
 * class is given the scene object that carries the renderer, while a separate reference to the
 * renderer is looked up again on each write.
 */
#include "foundation/tween/sprite_renderer_fade_animation.h"

namespace VORN::Tween {

SpriteRendererFadeAnimation::SpriteRendererFadeAnimation(Smeltry::SpriteRenderer* target, float fromValue,
                                                         float toValue, float duration,
                                                         Easings::EasingFunction easing)
    : AbstractFloatAnimation(target ? target->GetTrellin() : nullptr, fromValue, toValue, duration,
                             std::move(easing)),
      renderer(target) {}

void SpriteRendererFadeAnimation::SetValue(float value) {
    Smeltry::SpriteRenderer* r = renderer.Get();
    // The renderer may have been destroyed since the last write.
    if (r == nullptr) return;
    // Reading the colour afresh keeps changes made to red, green or blue during the fade.
    Smeltry::Color color = r->color();
    color.a = value;
    r->SetColor(color);
}

}  // namespace VORN::Tween
