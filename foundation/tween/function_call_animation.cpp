#include "foundation/tween/function_call_animation.h"

#include "engine/object/exceptions.h"

namespace VORN::Tween {

FunctionCallAnimation::FunctionCallAnimation(Smeltry::Action newAction) : action(std::move(newAction)) {
    if (!action) throw Smeltry::ArgumentNullException("action");
}

void FunctionCallAnimation::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    BasePlay(std::move(onComplete), std::move(onAbort));
    const auto alive = LifeToken();
    if (running != nullptr) {
        // Played again from inside its own action: the outer play holds the action.
        (*running)();
    } else {
        // Moved out for the call, not copied (a copy of a large action allocates): the action may
        // drop the last owner of this step, and then it must outlive the step.
        Smeltry::Action call = std::move(action);
        running = &call;
        call();
        if (alive.expired()) return;
        running = nullptr;
        action = std::move(call);
    }
    if (!alive.expired() && IsPlaying()) NotifyAnimationComplete();
}

}  // namespace VORN::Tween
