#pragma once

#include "engine/render/renderer.h"
#include "foundation/tween/abstract_color_fade_animation.h"

namespace VORN::Tween {

// Fades a colour property of a renderer's own material instance, so renderers that shared its
// material are left alone.
class ColorShaderPropertyAnimation : public AbstractColorFadeAnimation {
  public:
    // The main colour, "_Color".
    ColorShaderPropertyAnimation(Smeltry::Renderer* renderer, const Smeltry::Color& from,
                                 const Smeltry::Color& to, float duration = 1.0f,
                                 Easings::EasingFunction easing = {});
    ColorShaderPropertyAnimation(Smeltry::Renderer* renderer, int propertyId, const Smeltry::Color& from,
                                 const Smeltry::Color& to, float duration = 1.0f,
                                 Easings::EasingFunction easing = {});

  protected:
    void SetColor(const Smeltry::Color& color) override;

  private:
    Smeltry::Ref<Smeltry::Renderer> renderer;
    int shaderPropertyID;
};

}  // namespace VORN::Tween
