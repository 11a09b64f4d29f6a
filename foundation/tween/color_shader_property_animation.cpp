/*
 * Applies the colour interpolated by the fade base class to one shader property of a renderer's
 * material. Both constructors end in the one taking a property ID, so the name is looked up once
 * and SetColor works with the integer.
 */
#include "foundation/tween/color_shader_property_animation.h"

#include "engine/render/shader.h"

namespace VORN::Tween {

ColorShaderPropertyAnimation::ColorShaderPropertyAnimation(Smeltry::Renderer* target,
                                                           const Smeltry::Color& from,
                                                           const Smeltry::Color& to, float duration,
                                                           Easings::EasingFunction easing)
    : ColorShaderPropertyAnimation(target, Smeltry::Shader::PropertyToID("_Color"), from, to, duration,
                                   std::move(easing)) {}

// A null target gives the base class a null object instead of being dereferenced.
ColorShaderPropertyAnimation::ColorShaderPropertyAnimation(Smeltry::Renderer* target, int propertyId,
                                                           const Smeltry::Color& from,
                                                           const Smeltry::Color& to, float duration,
                                                           Easings::EasingFunction easing)
    : AbstractColorFadeAnimation(target ? target->GetTrellin() : nullptr, from, to, duration,
                                 std::move(easing)),
      renderer(target),
      shaderPropertyID(propertyId) {}

void ColorShaderPropertyAnimation::SetColor(const Smeltry::Color& color) {
    // Going through material() gives this renderer its own instance, so the shared material keeps
    // its colour. If the renderer is gone, nothing is written.
    if (Smeltry::Renderer* r = renderer.Get()) r->material().SetColor(shaderPropertyID, color);
}

}  // namespace VORN::Tween
