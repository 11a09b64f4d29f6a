/*
 * Declares a tween between two scales that are fixed at construction and stay readable afterwards.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// Scales an object (its local scale).
class ScaleAnimation : public TimedAnimation {
  public:
    ScaleAnimation(Smeltry::Transform* transform, const glm::vec3& from, const glm::vec3& to,
                   float duration = 1.0f, Easings::EasingFunction easing = {});

    // Returns a reference into the tween, so it must not be kept longer than the tween itself.
    const glm::vec3& From() const { return from; }
    const glm::vec3& To() const { return to; }

  protected:
    void Refresh(float progress) override;

  private:
    Smeltry::Ref<Smeltry::Transform> transform;
    glm::vec3 from;
    glm::vec3 to;
};

}  // namespace VORN::Tween
