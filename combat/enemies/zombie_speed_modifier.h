#pragma once

#include <functional>
#include <memory>

#include "foundation/tween/custom_animation.h"

namespace Grimhollow::Gameplay::Enemies {

// A temporary slow-down of a zombie's walk: its value multiplies the speed and, with a decay,
// rises linearly to 1 over that many seconds of real time, after which it calls its completion.
class ZombieSpeedModifier {
  public:
    // A decay of 0 or less gives a modifier that stays until it is replaced.
    ZombieSpeedModifier(float startingValue, float decayDuration, std::function<void()> onComplete);
    ~ZombieSpeedModifier();
    ZombieSpeedModifier(const ZombieSpeedModifier&) = delete;
    ZombieSpeedModifier& operator=(const ZombieSpeedModifier&) = delete;

    float Value() const { return value; }
    // The decay has run its course (the value is 1); the owner may let it go.
    bool IsComplete() const { return complete; }
    void UpdateValue(float newValue) { value = newValue; }
    // Stops the decay where it is.
    void Clear();

  private:
    std::unique_ptr<VORN::Tween::CustomAnimation<>> transition;
    float value;
    bool complete = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
