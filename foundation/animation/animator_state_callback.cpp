/*
 * Calls registered functions when an animator's playback of a state passes authored points, and
 * when it enters or leaves that state. Registrations are matched by the animator's instance id, so
 * animators sharing the behaviour do not disturb each other. OnStateUpdate fires a trigger and
 * marks it done; the mark is cleared by a new loop, if looping is allowed, or by OnStateExit.
 * Callbacks may change the registrations while they run, so the code finishes its own bookkeeping
 * before it calls one.
 */
#include "foundation/animation/animator_state_callback.h"

#include <algorithm>
#include <cmath>

#include "engine/object/exceptions.h"

namespace Tarsk::Utils {

namespace {
// Null gives the default id, so all registrations made with a null animator share one key.
Smeltry::InstanceId IdOf(const Smeltry::Animator* animator) {
    return animator ? animator->GetInstanceID() : Smeltry::InstanceId();
}
}  // namespace

// A pair of animator and timing can be held once; a duplicate throws and leaves the list as it
// was. The index is not checked here but in OnStateUpdate, against the timings present at that
// moment.
void AnimatorStateCallback::RegisterCallback(Smeltry::Animator* animator, int timingIndex,
                                             std::function<void()> callback) {
    const Smeltry::InstanceId id = IdOf(animator);
    for (const auto& t : callbacks) {
        if (t.animator.Id() == id && t.index == timingIndex) {
            throw Smeltry::InvalidOperationException(
                "It is not allowed to have multiple callbacks for the same timing");
        }
    }
    callbacks.push_back(CallbackTrigger{animator, timingIndex, false, std::move(callback)});
}

void AnimatorStateCallback::RemoveCallback(Smeltry::Animator* animator, int timingIndex) {
    const Smeltry::InstanceId id = IdOf(animator);
    std::erase_if(callbacks, [&](const CallbackTrigger& t) {
        return t.animator.Id() == id && (timingIndex == -1 || t.index == timingIndex);
    });
}

void AnimatorStateCallback::RegisterEntryCallback(Smeltry::Animator* animator,
                                                  std::function<void()> callback) {
    // emplace keeps the existing callback when the key is taken, so a second registration throws
    // and replaces nothing. Remove the old one first.
    if (!entryCallbacks.emplace(IdOf(animator), std::move(callback)).second) {
        throw Smeltry::ArgumentException("An item with the same key has already been added.");
    }
}

void AnimatorStateCallback::RegisterExitCallback(Smeltry::Animator* animator,
                                                 std::function<void()> callback) {
    if (!exitCallbacks.emplace(IdOf(animator), std::move(callback)).second) {
        throw Smeltry::ArgumentException("An item with the same key has already been added.");
    }
}

void AnimatorStateCallback::RemoveEntryCallback(const Smeltry::Animator* animator) {
    entryCallbacks.erase(IdOf(animator));
}

void AnimatorStateCallback::RemoveExitCallback(const Smeltry::Animator* animator) {
    exitCallbacks.erase(IdOf(animator));
    callbackResetState.erase(IdOf(animator));
}

bool AnimatorStateCallback::HasRegistrations(Smeltry::InstanceId animator) const {
    const bool timed = std::any_of(callbacks.begin(), callbacks.end(), [animator](const CallbackTrigger& t) {
        return t.animator.Id() == animator;
    });
    return timed || entryCallbacks.contains(animator) || exitCallbacks.contains(animator);
}

void AnimatorStateCallback::ReArm(Smeltry::InstanceId animator) {
    for (auto& t : callbacks) {
        if (t.animator.Id() == animator) t.isDone = false;
    }
}

void AnimatorStateCallback::OnStateEnter(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo&,
                                         int) {
    auto it = entryCallbacks.find(animator.GetInstanceID());
    if (it != entryCallbacks.end()) Call(it->second);
}

void AnimatorStateCallback::OnStateUpdate(Smeltry::Animator& animator,
                                          const Smeltry::AnimatorStateInfo& state, int) {
    if (callbacks.empty() || callbackTimings.empty()) return;
    const Smeltry::InstanceId id = animator.GetInstanceID();
    // The whole part of the time counts finished loops and the fraction is the position within the
    // current one: 2.3 gives f = 0.3 in the third loop.
    const float t = state.normalizedTime;
    const float f = std::fmod(t, 1.0f);
    if (t >= 1.0f && allowLoopingCallbacks) {
        // Re-arm at the next whole loop strictly ahead: a time landing exactly on a whole number
        // must not re-arm twice in one loop.
        auto reset = callbackResetState.find(id);
        // Without an entry the first update past 1 re-arms. For example, t = 1.05 stores 2 and
        // re-arms, 1.95 does nothing, and 2.0 re-arms again and stores 3.
        if (reset == callbackResetState.end() || t >= reset->second) {
            callbackResetState[id] = std::floor(t) + 1.0f;
            ReArm(id);
        }
    }
    // Goes by index and reads the size again on each pass, because a callback may add or remove
    // triggers, which would invalidate an iterator.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        CallbackTrigger& trigger = callbacks[i];
        if (trigger.animator.Id() != id || trigger.isDone) continue;
        if (trigger.index < 0 || static_cast<std::size_t>(trigger.index) >= callbackTimings.size()) {
            throw Smeltry::ArgumentOutOfRangeException("index");
        }
        if (f >= callbackTimings[static_cast<std::size_t>(trigger.index)]) {
            // Marked before the call: the callback may reallocate the list, after which `trigger`
            // no longer refers to a valid element.
            trigger.isDone = true;
            Call(trigger.callback);
        }
    }
}

void AnimatorStateCallback::OnStateExit(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo&, int) {
    const Smeltry::InstanceId id = animator.GetInstanceID();
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        CallbackTrigger& trigger = callbacks[i];
        if (trigger.animator.Id() != id) continue;
        if (trigger.isDone) {
            trigger.isDone = false;
        } else {
            // A moment the playback skipped still fires once.
            Call(trigger.callback);
        }
    }
    // A leftover value would delay re-arming in the next playback. Leaving at 3.2 with 4 stored
    // would block it until t reached 4 again.
    callbackResetState.erase(id);
    // Looked up only after the triggers have run, since one of them may have removed or added the
    // exit callback.
    auto it = exitCallbacks.find(id);
    if (it != exitCallbacks.end()) Call(it->second);
}

AnimatorStateCallback* AnimatorStateCallbackUtil::GetStateCallback(Smeltry::Animator* animator,
                                                                   const std::string& identifier) {
    if (animator == nullptr) return nullptr;
    for (AnimatorStateCallback* c : animator->GetBehaviours<AnimatorStateCallback>()) {
        if (c->Identifier() == identifier) return c;
    }
    return nullptr;
}

}  // namespace Tarsk::Utils
