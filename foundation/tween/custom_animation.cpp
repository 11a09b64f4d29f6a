/*
 * Drives a plain float through a callback: each refresh blends from and to by progress, stores the
 * result and hands it on.
 */
#include "foundation/tween/custom_animation.h"

namespace VORN::Tween {

CustomAnimation<>::CustomAnimation(std::function<void(float)> update, float fromValue, float toValue,
                                   float duration, Easings::EasingFunction easing)
    : TimedAnimation(static_cast<Smeltry::Trellin*>(nullptr), duration, std::move(easing)),
      currentValue(fromValue),
      from(fromValue),
      to(toValue),
      customUpdate(std::move(update)) {
    // Tests the member, because the update parameter has already been moved from here.
    if (!customUpdate) throw Smeltry::ArgumentNullException("customUpdate");
}

void CustomAnimation<>::Refresh(float progress) {
    currentValue = Interpolate(from, to, progress);
    customUpdate(currentValue);
}

}  // namespace VORN::Tween
