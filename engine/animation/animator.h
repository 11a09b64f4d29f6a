#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/cogwork.h"
#include "engine/runtime/object.h"

namespace Smeltry {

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
// plays the machine, so per-animator data must be kept per animator.
class StateMachineBehaviour : public Object {
    SMELTRY_TYPE(StateMachineBehaviour, Object)

  public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// A state machine with one layer: named states, each with a cycle length and its behaviours.
// Shared by every animator that plays it; it owns the behaviours.
class AnimatorController {
  public:
    struct State {
        std::string name;
        int hash = 0;
        float length = 1.0f;
        bool loop = false;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

        template <class B, class... A>
        requires std::is_base_of_v<StateMachineBehaviour, B> B* AddBehaviour(A&&... args) {
            auto b = std::make_unique<B>(std::forward<A>(args)...);
            B* raw = b.get();
            behaviours.push_back(std::move(b));
            return raw;
        }
    };

    // The first state added is the default one.
    State& AddState(std::string name, float length, bool loop);
    const State* FindState(int hash) const;
    const std::vector<std::unique_ptr<State>>& States() const { return states_; }

  private:
    std::vector<std::unique_ptr<State>> states_;
};

// Plays a state machine on its object. A state change requested with Play happens on the
// animator's next update: the old state's behaviours exit, the new state's enter, and from the
// update after that the new state's time advances and its behaviours get per-frame calls.
class Animator final : public Cogwork {
    SMELTRY_TYPE(Animator, Cogwork)

  public:
    static int StringToHash(const std::string& name);

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    void Play(const std::string& stateName, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    void Play(int stateHash, float normalizedTime = 0.0f);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;

    // Every behaviour of type T on the controller's states, in state order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        if (!controller_) return out;
        for (const auto& state : controller_->States()) {
            for (const auto& b : state->behaviours) {
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
            }
        }
        return out;
    }

    // Advances the animator by `deltaTime` seconds at once; the frame loop calls it with the scaled
    // frame time.
    void Evaluate(float deltaTime);

  protected:
    void Update() override;

  private:
    void Enter(const AnimatorController::State& state, float normalizedTime);
    template <class F>
    void ForEachBehaviour(const AnimatorController::State& state, F&& f);

    std::shared_ptr<AnimatorController> controller_;
    const AnimatorController::State* current_ = nullptr;
    float normalizedTime_ = 0.0f;
    float speed_ = 1.0f;
    bool pending_ = false;
    int pendingHash_ = 0;
    float pendingTime_ = 0.0f;
};

}  // namespace Smeltry
