#pragma once

#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// A pause of the given length, for sequences.
class WaitAnimation final : public TimedAnimation {
  public:
    explicit WaitAnimation(float duration = 1.0f)
        : TimedAnimation(static_cast<Smeltry::Trellin*>(nullptr), duration, {}) {}

    bool IsValid() const override { return Duration() >= 0.0f; }

  protected:
    void Refresh(float /*progress*/) override {}
};

}  // namespace VORN::Tween
