#pragma once

#include "foundation/tween/update_function.h"

namespace VORN::Tween {

// A clock that advances running tweens once per frame.
class IAnimationDriver {
  public:
    virtual ~IAnimationDriver() = default;
    virtual void Add(const UpdateFunction& updateFunction) = 0;
    virtual void Remove(const UpdateFunction& updateFunction) = 0;
};

}  // namespace VORN::Tween
