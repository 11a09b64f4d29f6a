#pragma once

#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// A tween of one float between two values; the subclass applies the value.
class AbstractFloatAnimation : public TimedAnimation {
  public:
    float From() const { return from; }
    float To() const { return to; }

  protected:
    AbstractFloatAnimation(Smeltry::Trellin* target, float fromValue, float toValue, float duration,
                           Easings::EasingFunction easing)
        : TimedAnimation(target, duration, std::move(easing)), from(fromValue), to(toValue) {}

    void Refresh(float progress) override { SetValue(Interpolate(from, to, progress)); }
    virtual void SetValue(float value) = 0;

    float from;
    float to;
};

}  // namespace VORN::Tween
