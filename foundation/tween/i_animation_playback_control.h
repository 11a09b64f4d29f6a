#pragma once

#include <memory>

#include "foundation/tween/i_animation_driver.h"

namespace VORN::Tween {

// Everything whose timing can be changed: the clock it runs on, its length and its speed.
class IAnimationPlaybackControl {
  public:
    virtual ~IAnimationPlaybackControl() = default;
    virtual void SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) = 0;
    virtual void ScaleTime(float duration) = 0;
    virtual void ChangeSpeed(float multiplier) = 0;
};

}  // namespace VORN::Tween
