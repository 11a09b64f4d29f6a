/*
 * Writes a tweened float into one shader property of a renderer's material. Both constructors end
 * in the one taking an integer ID; the string form resolves the name once, so later writes need no
 * name lookup. The base class holds the range, duration and easing, and SetValue applies the value
 * it is given.
 */
#include "foundation/tween/float_shader_property_animation.h"

#include "engine/render/shader.h"

namespace VORN::Tween {

FloatShaderPropertyAnimation::FloatShaderPropertyAnimation(Smeltry::Renderer* target,
                                                           const std::string& propertyName, float from,
                                                           float to, float duration,
                                                           Easings::EasingFunction easing)
    : FloatShaderPropertyAnimation(target, Smeltry::Shader::PropertyToID(propertyName), from, to, duration,
                                   std::move(easing)) {}

// The target is tested before its owner is requested, so a null renderer gives the base a null
// owner instead of being dereferenced.
FloatShaderPropertyAnimation::FloatShaderPropertyAnimation(Smeltry::Renderer* target, int propertyId,
                                                           float from, float to, float duration,
                                                           Easings::EasingFunction easing)
    : AbstractFloatAnimation(target ? target->GetTrellin() : nullptr, from, to, duration, std::move(easing)),
      renderer(target),
      shaderPropertyID(propertyId) {}

void FloatShaderPropertyAnimation::SetValue(float value) {
    // The reference is resolved at every write; when it yields no renderer, the write is skipped.
    if (Smeltry::Renderer* r = renderer.Get()) r->material().SetFloat(shaderPropertyID, value);
}

}  // namespace VORN::Tween
