#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

template <class T>
class TypeBuilder;
class Animator;

// Where a state is in its playback: the whole part of the normalised time counts completed loops.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;
    float length = 1.0f;  // seconds of one cycle
    bool loop = false;
    bool IsName(const std::string& name) const;
};

// Code attached to a state of a state machine. One instance per state serves every animator that
// plays the machine, so per-animator data must be kept per animator. A plain record owned by its
// controller, so that content can list a state's behaviours with their fields.
class StateMachineBehaviour {
    SMELTRY_TYPE(StateMachineBehaviour, void)

  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

enum class AnimatorControllerParameterType { Int = 0, Bool = 1, Trigger = 2 };

// A value transitions can test. A trigger is a bool that stays set until a transition that tests
// it is taken (or it is reset).
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    static void Describe(TypeBuilder<AnimatorControllerParameter>& t);
};

// If and IfNot test bools (If also triggers); the others compare an integer with the threshold.
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    AnimatorCondition() = default;
    AnimatorCondition(AnimatorConditionMode mode, std::string parameter, int threshold = 0)
        : mode(mode), parameter(std::move(parameter)), threshold(threshold) {}

    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int threshold = 0;
    static void Describe(TypeBuilder<AnimatorCondition>& t);

  private:
    friend class AnimatorController;
    friend class Animator;
    int parameterIndex_ = -1;
};

// A way out of a state: taken when every condition holds and, with an exit time, when the state's
// normalised time reaches it (an exit time below 1 is met once in every loop, one of 1 or more
// once the time has passed it). The destination then fades in over `duration` (seconds, or
// cycles of the state being left when not fixed) from `offset`, its normalised start time.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
    static void Describe(TypeBuilder<AnimatorStateTransition>& t);

  private:
    friend class AnimatorController;
    friend class Animator;
    int destinationIndex_ = -1;
};

// A state machine with one layer: named states, each with a cycle length, its behaviours and its
// transitions, and the parameters the transitions test. Shared by every animator that plays it;
// it owns the behaviours. A configuration record in content; code may also build one.
class AnimatorController : public Asset {
    SMELTRY_TYPE(AnimatorController, Asset)

  public:
    struct State {
        std::string name;
        int hash = 0;
        float length = 1.0f;
        bool loop = false;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
        std::vector<AnimatorStateTransition> transitions;

        static void Describe(TypeBuilder<State>& t);

        template <class B, class... A>
        requires std::is_base_of_v<StateMachineBehaviour, B> B* AddBehaviour(A&&... args) {
            auto b = std::make_shared<B>(std::forward<A>(args)...);
            B* raw = b.get();
            behaviours.push_back(std::move(b));
            return raw;
        }
    };

    AnimatorController() = default;
    static void Describe(TypeBuilder<AnimatorController>& t);

    // The first state added is the default one. The reference stays good until the next AddState.
    State& AddState(std::string name, float length, bool loop);
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    // A transition out of the named state; the reference stays good until the next transition
    // added to that state.
    AnimatorStateTransition& AddTransition(const std::string& fromState, std::string toState);
    const State* FindState(int hash) const;
    // The index of the state with that hash, or -1.
    int IndexOfState(int hash) const;
    const std::vector<State>& States() const { return states; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters; }
    // The index of the parameter with that name's hash, or -1.
    int IndexOfParameter(int hash) const;

    // Checks the machine and works out its look-ups: unique names, transitions to states that
    // exist, conditions on parameters that exist and of the right kind. Runs after loading and
    // before an animator first plays a machine built in code; throws on a fault.
    void Resolve();
    void OnAfterDeserialize() { Resolve(); }

  private:
    friend class Animator;

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<State> states;
    std::vector<int> parameterHashes_;
    bool resolved_ = false;
};

// Plays a state machine on its object. A state change requested with Play or a cross-fade happens
// on the animator's next update: with Play the old state's behaviours exit and the new state's
// enter, and from the update after that the new state's time advances and its behaviours get
// per-frame calls. A cross-fade enters the new state at once and leaves the old one when the fade
// has run its time; both advance and get per-frame calls meanwhile. Transitions of the controller
// are taken the same way, tested after each advance. Only layer 0 exists.
class Animator final : public Cogwork {
    SMELTRY_TYPE(Animator, Cogwork)

  public:
    static void Describe(TypeBuilder<Animator>& t);
    static int StringToHash(const std::string& name);

    // The machine played: one built in code and kept alive here, or a loaded record.
    AnimatorController* Controller() const;
    void SetController(std::shared_ptr<AnimatorController> controller);
    void SetController(AnimatorController* controller);

    void Play(const std::string& stateName, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    void Play(int stateHash, float normalizedTime = 0.0f);
    // Fades to the state over `normalizedTransitionDuration` cycles of the current state, starting
    // it at `normalizedTimeOffset`. A duration of 0 is Play.
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f) {
        CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
    }
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same in seconds: over `fixedTransitionDuration`, starting `fixedTimeOffset` seconds in.
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f) {
        CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    // Parameters by name or by the name's hash. A name the controller lacks, or of another kind,
    // is logged as a warning and changes nothing (reads give false or 0).
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name), name.c_str()); }
    void SetTrigger(int hash) { SetTrigger(hash, nullptr); }
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name), name.c_str()); }
    void ResetTrigger(int hash) { ResetTrigger(hash, nullptr); }
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value, name.c_str()); }
    void SetBool(int hash, bool value) { SetBool(hash, value, nullptr); }
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name), name.c_str()); }
    bool GetBool(int hash) const { return GetBool(hash, nullptr); }
    void SetInteger(const std::string& name, int value) {
        SetInteger(StringToHash(name), value, name.c_str());
    }
    void SetInteger(int hash, int value) { SetInteger(hash, value, nullptr); }
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name), name.c_str()); }
    int GetInteger(int hash) const { return GetInteger(hash, nullptr); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state being faded to, while a cross-fade runs (otherwise an empty info).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return (void)layer, next_ >= 0; }
    bool HasState(int layer, int stateHash) const;

    // Every behaviour of type T on the controller's states, in state order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        const AnimatorController* controller = Controller();
        if (controller == nullptr) return out;
        for (const auto& state : controller->States()) {
            for (const auto& b : state.behaviours) {
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
            }
        }
        return out;
    }

    // Whether disabling the animator keeps its state (current state, time, parameters). When not,
    // it starts over from the default state once enabled again.
    bool KeepAnimatorStateOnDisable() const { return keepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool value) { keepAnimatorStateOnDisable = value; }
    // With manual advance the frame loop leaves the animator alone and only Evaluate moves it.
    bool ManualAdvance() const { return manualAdvance; }
    void SetManualAdvance(bool value) { manualAdvance = value; }

    // Advances the animator by `deltaTime` seconds at once; the frame loop calls it with the scaled
    // frame time unless the animator advances manually.
    void Evaluate(float deltaTime);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    struct Request {
        int hash = 0;
        float time = 0.0f;  // normalised, or seconds when `fixedOffset`
        float duration = 0.0f;
        bool fixedDuration = true;
        bool fixedOffset = false;
    };

    void RequestState(int stateHash, float time, float duration, bool fixedDuration, bool fixedOffset);
    void ResetState();
    void Bind(AnimatorController& controller);
    int ParameterIndex(int hash, const char* name, AnimatorControllerParameterType type,
                       const char* wanted) const;
    void SetTrigger(int hash, const char* name);
    void ResetTrigger(int hash, const char* name);
    void SetBool(int hash, bool value, const char* name);
    bool GetBool(int hash, const char* name) const;
    void SetInteger(int hash, int value, const char* name);
    int GetInteger(int hash, const char* name) const;
    bool Holds(const AnimatorStateTransition& transition) const;
    AnimatorStateInfo InfoOf(int state, float normalizedTime) const;

    // Calls f on each behaviour of the state; false when a behaviour has changed the animator's
    // machine or reset it (or destroyed it), so the step must stop.
    template <class F>
    bool ForEachBehaviour(AnimatorController& controller, int state, F&& f);
    // Each returns false when the step must stop (see ForEachBehaviour).
    bool Enter(AnimatorController& controller, int state, float normalizedTime);
    bool BeginTransition(AnimatorController& controller, int state, float normalizedTime, float seconds);
    bool CompleteTransition(AnimatorController& controller);

    Ref<AnimatorController> controller;
    std::shared_ptr<AnimatorController> ownedController_;
    float speed_ = 1.0f;
    bool keepAnimatorStateOnDisable = false;
    bool manualAdvance = false;

    InstanceId boundController_{};
    unsigned epoch_ = 0;
    int current_ = -1;
    float normalizedTime_ = 0.0f;
    int next_ = -1;
    float nextTime_ = 0.0f;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    std::vector<int> values_;
    bool pending_ = false;
    struct Request pendingRequest_;
};

}  // namespace Smeltry
