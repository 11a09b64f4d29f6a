#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Tarsk::Utils {

// Turns authored moments of a state's playback into code callbacks (eject a shell, chamber a
// cartridge), plus the state's entry and exit. One instance serves every animator of the state
// machine, so all registrations are kept per animator.
class AnimatorStateCallback final : public Smeltry::StateMachineBehaviour {
    SMELTRY_TYPE(AnimatorStateCallback, Smeltry::StateMachineBehaviour)

  public:
    struct CallbackTrigger {
        Smeltry::Ref<Smeltry::Animator> animator;
        int index = 0;
        bool isDone = false;
        std::function<void()> callback;
    };

    static void Describe(Smeltry::TypeBuilder<AnimatorStateCallback>& t) {
        t.Field("identifier", &AnimatorStateCallback::identifier);
        t.Field("allowLoopingCallbacks", &AnimatorStateCallback::allowLoopingCallbacks);
        t.Field("callbackTimings", &AnimatorStateCallback::callbackTimings);
    }

    const std::string& Identifier() const { return identifier; }

    void RegisterCallback(Smeltry::Animator* animator, int timingIndex, std::function<void()> callback);
    // Removes the animator's triggers at that timing, or all of them for -1.
    void RemoveCallback(Smeltry::Animator* animator, int timingIndex);
    void RegisterEntryCallback(Smeltry::Animator* animator, std::function<void()> callback);
    void RegisterExitCallback(Smeltry::Animator* animator, std::function<void()> callback);
    // Remove the animator's entry or exit callback, if it has one; safe from within a callback.
    // The animators that share this behaviour come and go with their guns, so each takes its own
    // away when it goes.
    void RemoveEntryCallback(const Smeltry::Animator* animator);
    void RemoveExitCallback(const Smeltry::Animator* animator);
    // Whether anything is still registered for the animator of that id.
    bool HasRegistrations(Smeltry::InstanceId animator) const;

    void OnStateEnter(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateUpdate(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(Smeltry::Animator& animator, const Smeltry::AnimatorStateInfo& state,
                     int layer) override;

    // Authoring, for content and tests.
    void SetIdentifier(std::string value) { identifier = std::move(value); }
    void SetAllowLoopingCallbacks(bool value) { allowLoopingCallbacks = value; }
    void SetCallbackTimings(std::vector<float> value) { callbackTimings = std::move(value); }

  private:
    void ReArm(Smeltry::InstanceId animator);
    // Calls a callback held in the list by value: it may change the list while it runs.
    static void Call(std::function<void()> callback) {
        if (callback) callback();
    }

    std::string identifier;
    bool allowLoopingCallbacks = false;
    std::vector<float> callbackTimings;
    std::vector<CallbackTrigger> callbacks;
    std::unordered_map<Smeltry::InstanceId, float> callbackResetState;
    std::unordered_map<Smeltry::InstanceId, std::function<void()>> entryCallbacks;
    std::unordered_map<Smeltry::InstanceId, std::function<void()>> exitCallbacks;
};

class AnimatorStateCallbackUtil {
  public:
    // The first state callback of the animator's state machine with that identifier, or null.
    static AnimatorStateCallback* GetStateCallback(Smeltry::Animator* animator,
                                                   const std::string& identifier);
};

}  // namespace Tarsk::Utils
