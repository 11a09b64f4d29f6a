#pragma once

#include "engine/render/sprite_renderer.h"
#include "foundation/tween/abstract_float_animation.h"

namespace VORN::Tween {

// Fades a sprite's alpha; its red, green and blue stay as they are.
class SpriteRendererFadeAnimation : public AbstractFloatAnimation {
  public:
    SpriteRendererFadeAnimation(Smeltry::SpriteRenderer* renderer, float from, float to,
                                float duration = 1.0f, Easings::EasingFunction easing = {});

  protected:
    void SetValue(float value) override;

  private:
    Smeltry::Ref<Smeltry::SpriteRenderer> renderer;
};

}  // namespace VORN::Tween
