/*
 * Blends between two stored colours: on each Refresh the colour interpolated at that progress goes
 * straight to the subclass's SetColor, and no current colour is kept.
 */
#pragma once

#include "engine/math/color.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// A tween of an RGBA colour, channel by channel; the subclass applies the colour.
class AbstractColorFadeAnimation : public TimedAnimation {
  public:
    const Smeltry::Color& From() const { return from; }
    const Smeltry::Color& To() const { return to; }

  protected:
    AbstractColorFadeAnimation(Smeltry::Trellin* target, const Smeltry::Color& fromValue,
                               const Smeltry::Color& toValue, float duration, Easings::EasingFunction easing)
        : TimedAnimation(target, duration, std::move(easing)), from(fromValue), to(toValue) {}

    void Refresh(float progress) override { SetColor(Interpolate(from, to, progress)); }
    virtual void SetColor(const Smeltry::Color& color) = 0;

    // Refresh reads both afresh each time, so a subclass that changes one affects the next
    // Refresh.
    Smeltry::Color from;
    Smeltry::Color to;
};

}  // namespace VORN::Tween
