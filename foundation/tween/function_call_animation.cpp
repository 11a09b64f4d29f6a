#include "foundation/tween/function_call_animation.h"

#include "engine/object/exceptions.h"

namespace VORN::Tween {

FunctionCallAnimation::FunctionCallAnimation(Smeltry::Action newAction) : action(std::move(newAction)) {
    if (!action) throw Smeltry::ArgumentNullException("action");
}

void FunctionCallAnimation::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    BasePlay(std::move(onComplete), std::move(onAbort));
    const auto alive = LifeToken();
    // Held for the call: the action may drop the last owner of this step.
    const Smeltry::Action call = action;
    call();
    if (!alive.expired() && IsPlaying()) NotifyAnimationComplete();
}

}  // namespace VORN::Tween
