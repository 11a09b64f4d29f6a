#pragma once

#include "engine/event/event.h"

namespace Grimhollow::Gameplay::Weapons {

// The contract between a gun and the animator that plays its mechanism. One firing cycle calls
// each callback at most once and in order: the shot goes off, the case leaves, the cycle is over;
// a new cycle replaces the callbacks of the previous one.
class IGenericGunAnimator {
  public:
    virtual ~IGenericGunAnimator() = default;
    virtual void PlayFire(Smeltry::Action onFire, Smeltry::Action onAmmoEjection,
                          Smeltry::Action onFireComplete) = 0;
    // Poses the trigger for a value between 0 (released) and 1 (fully pressed).
    virtual void UpdateTrigger(float triggerState) = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
