/*
 * Blends between two scales and writes the result to the target's local scale; a null target is
 * accepted at construction, and Refresh does nothing when the Transform is gone.
 */
#include "foundation/tween/scale_animation.h"

namespace VORN::Tween {

ScaleAnimation::ScaleAnimation(Smeltry::Transform* target, const glm::vec3& fromValue,
                               const glm::vec3& toValue, float duration, Easings::EasingFunction easing)
    : TimedAnimation(target ? target->GetTrellin() : nullptr, duration, std::move(easing)),
      transform(target),
      from(fromValue),
      to(toValue) {}

void ScaleAnimation::Refresh(float progress) {
    if (Smeltry::Transform* t = transform.Get()) t->SetLocalScale(Interpolate(from, to, progress));
}

}  // namespace VORN::Tween
