/*
 * Declares a float tween whose output goes to a shader property. It supplies only the SetValue
 * step and leaves the timing to its base.
 */
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "foundation/tween/abstract_float_animation.h"

namespace VORN::Tween {

// Tweens a float property of a renderer's own material instance.
class FloatShaderPropertyAnimation : public AbstractFloatAnimation {
  public:
    FloatShaderPropertyAnimation(Smeltry::Renderer* renderer, const std::string& propertyName, float from,
                                 float to, float duration = 1.0f, Easings::EasingFunction easing = {});
    // Takes an ID resolved beforehand, which spares the name lookup when many tweens drive the
    // same property.
    FloatShaderPropertyAnimation(Smeltry::Renderer* renderer, int propertyId, float from, float to,
                                 float duration = 1.0f, Easings::EasingFunction easing = {});

  protected:
    void SetValue(float value) override;

  private:
    // Not an owning raw pointer: SetValue asks it for the renderer each time and copes with null.
    Smeltry::Ref<Smeltry::Renderer> renderer;
    int shaderPropertyID;
};

}  // namespace VORN::Tween
