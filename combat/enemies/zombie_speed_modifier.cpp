/*
 * Runs a tween that writes the modifier's value each step until it reaches 1. The tween's
 * callbacks hold this object's address, so the destructor aborts one still playing.
 */
#include "combat/enemies/zombie_speed_modifier.h"

namespace Grimhollow::Gameplay::Enemies {

ZombieSpeedModifier::ZombieSpeedModifier(float startingValue, float decayDuration,
                                         std::function<void()> onComplete)
    : value(startingValue) {
    // Without a tween, the modifier does not become complete and onComplete is not called.
    if (decayDuration <= 0.0f) return;
    transition = std::make_unique<VORN::Tween::CustomAnimation<>>([this](float v) { value = v; },
                                                                  startingValue, 1.0f, decayDuration);
    transition->Play([this, onComplete = std::move(onComplete)] {
        // Set first, so the callback already sees IsComplete() as true.
        complete = true;
        if (onComplete) onComplete();
    });
}

ZombieSpeedModifier::~ZombieSpeedModifier() {
    Clear();
}

void ZombieSpeedModifier::Clear() {
    if (transition != nullptr && transition->IsPlaying()) transition->Abort();
}

}  // namespace Grimhollow::Gameplay::Enemies
