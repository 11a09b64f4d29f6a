#include "engine/animation/animator.h"

#include <cstdint>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/time.h"

namespace Smeltry {

bool AnimatorStateInfo::IsName(const std::string& name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

AnimatorController::State& AnimatorController::AddState(std::string name, float length, bool loop) {
    auto state = std::make_unique<State>();
    state->hash = Animator::StringToHash(name);
    state->name = std::move(name);
    state->length = length > 0.0f ? length : 1.0f;
    state->loop = loop;
    states_.push_back(std::move(state));
    return *states_.back();
}

const AnimatorController::State* AnimatorController::FindState(int hash) const {
    for (const auto& s : states_) {
        if (s->hash == hash) return s.get();
    }
    return nullptr;
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs and builds, which is all authored hashes need.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = nullptr;
    pending_ = false;
    normalizedTime_ = 0.0f;
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!controller_ || controller_->FindState(stateHash) == nullptr) {
        throw ArgumentException("Animator has no state with hash " + std::to_string(stateHash));
    }
    pending_ = true;
    pendingHash_ = stateHash;
    pendingTime_ = normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (current_ != nullptr) {
        info.shortNameHash = current_->hash;
        info.length = current_->length;
        info.loop = current_->loop;
        info.normalizedTime = normalizedTime_;
    }
    return info;
}

bool Animator::HasState(int /*layer*/, int stateHash) const {
    return controller_ && controller_->FindState(stateHash) != nullptr;
}

template <class F>
void Animator::ForEachBehaviour(const AnimatorController::State& state, F&& f) {
    // Keep the controller alive while behaviours run: one of them may swap it.
    std::shared_ptr<AnimatorController> hold = controller_;
    for (std::size_t i = 0; i < state.behaviours.size(); ++i) f(*state.behaviours[i]);
}

void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    if (current_ != nullptr) {
        const AnimatorController::State* leaving = current_;
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
        ForEachBehaviour(*leaving, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, info, 0); });
    }
    current_ = &state;
    normalizedTime_ = normalizedTime;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    ForEachBehaviour(state, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, info, 0); });
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_ || controller_->States().empty()) return;
    if (pending_) {
        pending_ = false;
        if (const auto* state = controller_->FindState(pendingHash_)) {
            Enter(*state, pendingTime_);
            return;
        }
    }
    if (current_ == nullptr) {
        Enter(*controller_->States().front(), 0.0f);
        return;
    }
    normalizedTime_ += deltaTime * speed_ / current_->length;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    const AnimatorController::State* playing = current_;
    ForEachBehaviour(*playing, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info, 0); });
}

void Animator::Update() {
    Evaluate(Time::deltaTime());
}

}  // namespace Smeltry
