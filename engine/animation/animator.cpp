/*
 * Runs a state machine described by an AnimatorController: it keeps the current state, an optional
 * next state being faded to, and the parameter values, and calls the behaviours of the states it
 * passes through. Play and the cross-fades only record a request; Evaluate carries it out,
 * advances time and otherwise follows the first transition whose conditions hold. Names are looked
 * up by hash, and Resolve turns them into indices before a controller is bound. Behaviours may
 * call back into the animator, so each round of calls reports whether the machine is still the
 * same one, and the caller stops if not.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

namespace {

// Serves the text of warnings and errors; a value outside the enumeration gives "?" rather than
// failing.
const char* KindName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Whether the normalised time reached the exit time between two advances: an exit time below 1
// comes round once a loop, one of 1 or more counts from when it has passed.
bool ExitTimeReached(float exitTime, float before, float now) {
    // From 1 upwards this is a plain threshold, so it stays true on later advances while the
    // conditions are still waiting to hold.
    if (exitTime >= 1.0f) return now >= exitTime;
    // Before the first pass the floor below would be negative, so that case ends here.
    if (now < exitTime) return false;
    // Finds the latest pass of the exit time and asks whether it came after the previous advance.
    // With exit time 0.9, going from 1.85 to 1.95 gives 1 + 0.9 = 1.9, which is above 1.85, so it
    // is reached; going from 1.4 to 1.5 gives 0.9, so it is not. The strict comparison keeps an
    // advance that landed exactly on the exit time from counting twice.
    return std::floor(now - exitTime) + exitTime > before;
}

}  // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

void AnimatorControllerParameter::Describe(TypeBuilder<AnimatorControllerParameter>& t) {
    t.Field("name", &AnimatorControllerParameter::name).Public();
    t.Field("type", &AnimatorControllerParameter::type).Public();
    t.Field("defaultBool", &AnimatorControllerParameter::defaultBool).Public();
    t.Field("defaultInt", &AnimatorControllerParameter::defaultInt).Public();
}

// The parameter's index is not a field: Resolve works it out from the name.
void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& t) {
    t.Field("mode", &AnimatorCondition::mode).Public();
    t.Field("parameter", &AnimatorCondition::parameter).Public();
    t.Field("threshold", &AnimatorCondition::threshold).Public();
}

void AnimatorStateTransition::Describe(TypeBuilder<AnimatorStateTransition>& t) {
    t.Field("destinationState", &AnimatorStateTransition::destinationState).Public();
    t.Field("conditions", &AnimatorStateTransition::conditions).Public();
    t.Field("hasExitTime", &AnimatorStateTransition::hasExitTime).Public();
    t.Field("exitTime", &AnimatorStateTransition::exitTime).Public();
    t.Field("duration", &AnimatorStateTransition::duration).Public();
    t.Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration).Public();
    t.Field("offset", &AnimatorStateTransition::offset).Public();
}

// The hash is derived from the name and so is not listed; Resolve fills it in.
void AnimatorController::State::Describe(TypeBuilder<State>& t) {
    t.Field("name", &State::name).Public();
    t.Field("length", &State::length).Public();
    t.Field("loop", &State::loop).Public();
    t.Field("behaviours", &State::behaviours).Public();
    t.Field("transitions", &State::transitions).Public();
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters);
    t.Field("states", &AnimatorController::states);
}

// A length that is not above 0 becomes 1 second, since Evaluate divides by it. The reference
// returned lasts only until another state is added, because the vector may move its elements.
AnimatorController::State& AnimatorController::AddState(std::string name, float length, bool loop) {
    State state;
    state.hash = Animator::StringToHash(name);
    state.name = std::move(name);
    state.length = length > 0.0f ? length : 1.0f;
    state.loop = loop;
    states.push_back(std::move(state));
    // Marks the stored indices and hashes as stale, so the next Bind resolves the controller
    // again.
    resolved_ = false;
    return states.back();
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    resolved_ = false;
    return parameters.back();
}

// The source state must already exist, but the destination is only stored by name, so it may be
// added later; Resolve checks it. The reference is good until the same state gains another
// transition or the states move.
AnimatorStateTransition& AnimatorController::AddTransition(const std::string& fromState,
                                                           std::string toState) {
    for (State& s : states) {
        if (s.name != fromState) continue;
        AnimatorStateTransition t;
        t.destinationState = std::move(toState);
        s.transitions.push_back(std::move(t));
        resolved_ = false;
        return s.transitions.back();
    }
    throw ArgumentException("AnimatorController has no state named \"" + fromState + "\"");
}

const AnimatorController::State* AnimatorController::FindState(int hash) const {
    const int i = IndexOfState(hash);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// Compares stored hashes, which AddState and Resolve set; -1 means there is no such state.
int AnimatorController::IndexOfState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Uses the hashes cached by Resolve and computes the others, so a parameter added since then is
// found as well.
int AnimatorController::IndexOfParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int h =
            i < parameterHashes_.size() ? parameterHashes_[i] : Animator::StringToHash(parameters[i].name);
        if (h == hash) return static_cast<int>(i);
    }
    return -1;
}

// Checks the whole controller and links its names to indices, throwing at the first fault with the
// path of the field. States get their hashes in a first pass because a transition may lead to a
// state listed after its own.
void AnimatorController::Resolve() {
    auto fail = [](const std::string& where, const std::string& what) {
        throw ArgumentException("AnimatorController: \"" + where + "\" " + what);
    };
    // Cleared first and set only at the end, so a throw leaves the controller unresolved and the
    // next Bind tries again.
    resolved_ = false;
    parameterHashes_.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string where = "parameters[" + std::to_string(i) + "].name";
        if (parameters[i].name.empty()) fail(where, "is empty");
        parameterHashes_[i] = Animator::StringToHash(parameters[i].name);
        for (std::size_t j = 0; j < i; ++j) {
            // Compares hashes, not names, so two different names with one hash are refused too; a
            // lookup by hash could only find the first.
            if (parameterHashes_[j] == parameterHashes_[i]) fail(where, "names a parameter listed before it");
        }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        State& s = states[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (s.name.empty()) fail(where + ".name", "is empty");
        // The negated test also catches NaN, and the second one infinity. Evaluate divides by this
        // length.
        if (!(s.length > 0.0f) || !std::isfinite(s.length))
            fail(where + ".length", "must be above 0 seconds");
        s.hash = Animator::StringToHash(s.name);
        for (std::size_t j = 0; j < i; ++j) {
            if (states[j].hash == s.hash) fail(where + ".name", "names a state listed before it");
        }
        for (std::size_t k = 0; k < s.behaviours.size(); ++k) {
            // ForEachBehaviour calls through these pointers without a check, so an empty one has
            // to be refused here.
            if (!s.behaviours[k]) fail(where + ".behaviours[" + std::to_string(k) + "]", "is missing");
        }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (std::size_t k = 0; k < states[i].transitions.size(); ++k) {
            AnimatorStateTransition& t = states[i].transitions[k];
            const std::string where =
                "states[" + std::to_string(i) + "].transitions[" + std::to_string(k) + "]";
            t.destinationIndex_ = IndexOfState(Animator::StringToHash(t.destinationState));
            if (t.destinationIndex_ < 0)
                fail(where + ".destinationState", "names no state of this controller");
            // With neither, the transition would be taken on the first advance after its state was
            // entered.
            if (!t.hasExitTime && t.conditions.empty()) fail(where, "needs a condition or an exit time");
            if (!std::isfinite(t.exitTime) || !std::isfinite(t.duration) || !std::isfinite(t.offset)) {
                fail(where, "has a time that is not a finite number");
            }
            for (std::size_t c = 0; c < t.conditions.size(); ++c) {
                AnimatorCondition& cond = t.conditions[c];
                const std::string cw = where + ".conditions[" + std::to_string(c) + "]";
                cond.parameterIndex_ = IndexOfParameter(Animator::StringToHash(cond.parameter));
                if (cond.parameterIndex_ < 0)
                    fail(cw + ".parameter", "names no parameter of this controller");
                const auto type = parameters[static_cast<std::size_t>(cond.parameterIndex_)].type;
                const bool boolMode =
                    cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
                // An Int takes the comparing modes, a Bool takes If and IfNot, and a Trigger takes
                // If alone.
                const bool fits = type == AnimatorControllerParameterType::Int ? !boolMode
                                  : type == AnimatorControllerParameterType::Bool
                                      ? boolMode
                                      : cond.mode == AnimatorConditionMode::If;
                if (!fits) fail(cw + ".mode", std::string("cannot test a ") + KindName(type) + " parameter");
            }
        }
    }
    resolved_ = true;
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs and builds, which is all authored hashes need.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned gives the same hash for non-ASCII names whether or not char is
    // signed on the platform.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The result may be negative, so a hash must not be tested for its sign the way an index is.
    return static_cast<int>(h);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed_);
    t.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
    t.Field("manualAdvance", &Animator::manualAdvance);
}

// A controller handed over as a shared pointer comes before the serialized reference.
AnimatorController* Animator::Controller() const {
    return ownedController_ ? ownedController_.get() : controller.Get();
}

void Animator::SetController(std::shared_ptr<AnimatorController> value) {
    // Must come before the move, which leaves the pointer empty.
    controller = value.get();
    ownedController_ = std::move(value);
    ResetState();
}

void Animator::SetController(AnimatorController* value) {
    ownedController_.reset();
    controller = value;
    ResetState();
}

// Drops the state, any request and the parameter values without calling OnStateExit. The new epoch
// tells a running ForEachBehaviour that the machine under it has changed.
void Animator::ResetState() {
    ++epoch_;
    boundController_ = InstanceId{};
    current_ = -1;
    next_ = -1;
    normalizedTime_ = 0.0f;
    nextTime_ = 0.0f;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = 0.0f;
    pending_ = false;
    values_.clear();
}

// Prepares the controller for use and gives each parameter its default, with triggers unset.
// Resolve may throw, and it does so through the parameter calls as well as through Evaluate.
void Animator::Bind(AnimatorController& c) {
    if (!c.resolved_) c.Resolve();
    // A changed number of parameters counts as a new binding, so adding one to a bound controller
    // restarts the machine with default values.
    if (boundController_ == c.GetInstanceID() && values_.size() == c.parameters.size()) return;
    // The first binding must not reset, or a Play made before the first advance would lose its
    // request.
    const bool rebinding = !boundController_.IsNone();
    if (rebinding) ResetState();
    boundController_ = c.GetInstanceID();
    values_.resize(c.parameters.size());
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const auto& p = c.parameters[i];
        values_[i] = p.type == AnimatorControllerParameterType::Int    ? p.defaultInt
                     : p.type == AnimatorControllerParameterType::Bool ? (p.defaultBool ? 1 : 0)
                                                                       : 0;
    }
}

// Only records the request, so it can be called from within a behaviour. A later request replaces
// one not yet carried out. An unknown state or a time that is not finite throws and leaves the
// earlier request in place.
void Animator::RequestState(int stateHash, float time, float duration, bool fixedDuration, bool fixedOffset) {
    const AnimatorController* c = Controller();
    if (c == nullptr || c->FindState(stateHash) == nullptr) {
        throw ArgumentException("Animator has no state with hash " + std::to_string(stateHash));
    }
    if (!std::isfinite(time) || !std::isfinite(duration)) {
        throw ArgumentOutOfRangeException("duration", "Times must be finite numbers");
    }
    pending_ = true;
    pendingRequest_ = Request{stateHash, time, duration, fixedDuration, fixedOffset};
}

// A duration of zero makes Evaluate cut to the state instead of fading.
void Animator::Play(int stateHash, float normalizedTime) {
    RequestState(stateHash, normalizedTime, 0.0f, true, false);
}

// The duration is a fraction of the current state's length and the offset a fraction of the
// target's: 0.25 from a state 2 seconds long fades for 0.5 seconds.
void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int /*layer*/,
                         float normalizedTimeOffset) {
    RequestState(stateHash, normalizedTimeOffset, normalizedTransitionDuration, false, false);
}

// Both times are in seconds. Evaluate turns the offset into normalised time, so 0.5 seconds into a
// state 2 seconds long starts it at 0.25.
void Animator::CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int /*layer*/,
                                    float fixedTimeOffset) {
    RequestState(stateHash, fixedTimeOffset, fixedTransitionDuration, true, true);
}

// Finds a parameter and checks its type, logging a warning and giving -1 on a mismatch, so setters
// then do nothing and getters return false or 0. A null "wanted" marks the one caller, GetBool,
// that may also read a trigger. The name only serves the message, where the hash stands in if
// there is none.
int Animator::ParameterIndex(int hash, const char* name, AnimatorControllerParameterType type,
                             const char* wanted) const {
    const std::string label = name != nullptr ? std::string(name) : std::to_string(hash);
    AnimatorController* c = Controller();
    const int index = c != nullptr ? c->IndexOfParameter(hash) : -1;
    if (index < 0) {
        Debug::LogWarning("Parameter '" + label + "' does not exist.", this);
        return -1;
    }
    const auto actual = c->parameters[static_cast<std::size_t>(index)].type;
    const bool fits =
        actual == type || (type == AnimatorControllerParameterType::Bool &&
                           actual == AnimatorControllerParameterType::Trigger && wanted == nullptr);
    if (!fits) {
        Debug::LogWarning("Parameter '" + label + "' is of type " + KindName(actual) + ", not " +
                              (wanted != nullptr ? wanted : KindName(type)) + ".",
                          this);
        return -1;
    }
    // Values are bound lazily: a parameter can be set before the first advance.
    const_cast<Animator*>(this)->Bind(*c);
    return index;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// machine is reset.
void Animator::SetTrigger(int hash, const char* name) {
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(int hash, const char* name) {
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(int hash, bool value, const char* name) {
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Bool, "Bool");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(int hash, const char* name) const {
    // Reads a trigger as well: whether it is set and waiting.
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Bool, nullptr);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetInteger(int hash, int value, const char* name) {
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Int, "Int");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(int hash, const char* name) const {
    const int i = ParameterIndex(hash, name, AnimatorControllerParameterType::Int, "Int");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

// An index of -1, as the next state has outside a fade, gives a default info.
AnimatorStateInfo Animator::InfoOf(int state, float normalizedTime) const {
    AnimatorStateInfo info;
    const AnimatorController* c = Controller();
    if (c == nullptr || state < 0 || state >= static_cast<int>(c->States().size())) return info;
    const AnimatorController::State& s = c->States()[static_cast<std::size_t>(state)];
    info.shortNameHash = s.hash;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = normalizedTime;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    return InfoOf(current_, normalizedTime_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int /*layer*/) const {
    return InfoOf(next_, nextTime_);
}

bool Animator::HasState(int /*layer*/, int stateHash) const {
    const AnimatorController* c = Controller();
    return c != nullptr && c->FindState(stateHash) != nullptr;
}

// Calls f on each behaviour of a state in order. True means that the machine is still the one it
// started with; false means that a behaviour destroyed the animator, reset it or changed its
// controller, and the caller must then return without touching its members.
template <class F>
bool Animator::ForEachBehaviour(AnimatorController& c, int state, F&& f) {
    // Keep a machine built in code alive while behaviours run: one of them may swap it.
    const std::shared_ptr<AnimatorController> hold = ownedController_;
    // Lets the loop notice that a behaviour destroyed this animator.
    const Ref<Animator> self(this);
    const unsigned epoch = epoch_;
    for (std::size_t i = 0;; ++i) {
        // Looked up anew each time: a behaviour may add states or behaviours.
        const auto& states = c.States();
        if (static_cast<std::size_t>(state) >= states.size()) return true;
        const auto& behaviours = states[static_cast<std::size_t>(state)].behaviours;
        if (i >= behaviours.size()) return true;
        // A copy of the pointer, because the behaviour may change the list that holds it while it
        // runs.
        const std::shared_ptr<StateMachineBehaviour> b = behaviours[i];
        f(*b);
        // The reference is tested first, since the other two tests read members. The epoch catches
        // a reset that leaves the same controller in place, which comparing controllers would
        // miss.
        if (!self || epoch_ != epoch || Controller() != &c) return false;
    }
}

// Cuts to a state. The old state's behaviours hear OnStateExit while it is still current, and the
// new state becomes current before its OnStateEnter. Evaluate calls this only when no fade is
// running.
bool Animator::Enter(AnimatorController& c, int state, float normalizedTime) {
    if (current_ >= 0) {
        const int leaving = current_;
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
        if (!ForEachBehaviour(c, leaving, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, info, 0); }))
            return false;
    }
    current_ = state;
    normalizedTime_ = normalizedTime;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    return ForEachBehaviour(c, state, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, info, 0); });
}

// The old state stays current for the length of the fade, and the new one is entered at once as
// the next state. Its OnStateExit counterpart for the old state comes from CompleteTransition.
bool Animator::BeginTransition(AnimatorController& c, int state, float normalizedTime, float seconds) {
    next_ = state;
    nextTime_ = normalizedTime;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = seconds;
    const AnimatorStateInfo info = GetNextAnimatorStateInfo();
    return ForEachBehaviour(c, state, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, info, 0); });
}

bool Animator::CompleteTransition(AnimatorController& c) {
    const int leaving = current_;
    // Taken before the swap, so the behaviours are told the final time of the state being left,
    // though the animator already reports the new one as current.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    current_ = next_;
    normalizedTime_ = nextTime_;
    next_ = -1;
    return ForEachBehaviour(c, leaving, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, info, 0); });
}

// All conditions must hold. A transition without any passes, and Resolve makes sure that such a
// one has an exit time.
bool Animator::Holds(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& cond : t.conditions) {
        const int v = values_[static_cast<std::size_t>(cond.parameterIndex_)];
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == cond.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Does one advance: carries out a request, or enters the first state, or moves time and looks for
// a transition. An advance that does either of the first two moves no time, so a new state is seen
// at its starting point.
void Animator::Evaluate(float deltaTime) {
    AnimatorController* c = Controller();
    if (c == nullptr || c->States().empty()) return;
    Bind(*c);
    const auto lengthOf = [c](int state) { return c->States()[static_cast<std::size_t>(state)].length; };
    if (pending_) {
        // Cleared, and the request copied, before any behaviour runs, so that a request made by
        // one of them is kept for the next advance.
        pending_ = false;
        const Request r = pendingRequest_;
        const int target = c->IndexOfState(r.hash);
        if (target >= 0) {
            // A running fade is finished at once, so its target becomes the state that the request
            // leaves from.
            if (next_ >= 0 && !CompleteTransition(*c)) return;
            const float start = r.fixedOffset ? r.time / lengthOf(target) : r.time;
            // Without a current state there is no length to scale by, and the target is entered
            // directly whatever the duration.
            const float seconds =
                r.fixedDuration || current_ < 0 ? r.duration : r.duration * lengthOf(current_);
            if (current_ < 0 || seconds <= 0.0f) {
                Enter(*c, target, start);
            } else {
                BeginTransition(*c, target, start, seconds);
            }
            return;
        }
    }
    if (current_ < 0) {
        Enter(*c, 0, 0.0f);
        return;
    }
    const float before = normalizedTime_;
    // Normalised time counts loops and is not wrapped: half a second at speed 1 in a state 2
    // seconds long adds 0.25, and the third loop runs from 2 to 3.
    normalizedTime_ += deltaTime * speed_ / lengthOf(current_);
    if (next_ >= 0) {
        nextTime_ += deltaTime * speed_ / lengthOf(next_);
        // The fade follows the animator's speed too, so at speed 2 it ends in half the time.
        transitionElapsed_ += deltaTime * speed_;
    }
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    if (!ForEachBehaviour(*c, current_, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info, 0); }))
        return;
    if (next_ >= 0) {
        const AnimatorStateInfo nextInfo = GetNextAnimatorStateInfo();
        if (!ForEachBehaviour(*c, next_,
                              [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, nextInfo, 0); }))
            return;
        if (transitionElapsed_ >= transitionDuration_) CompleteTransition(*c);
        // The machine's own transitions are not considered during a fade, nor on the advance that
        // ends it.
        return;
    }
    // A state change asked for by a behaviour during this advance wins over the machine's own.
    if (pending_) return;
    const auto& transitions = c->States()[static_cast<std::size_t>(current_)].transitions;
    // The order of the list is the priority: the first transition that qualifies is taken and the
    // rest are not looked at.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorStateTransition& t = transitions[i];
        // Skipped before any trigger is cleared, so a trigger set early waits for the exit time.
        if (t.hasExitTime && !ExitTimeReached(t.exitTime, before, normalizedTime_)) continue;
        if (!Holds(t)) continue;
        for (const AnimatorCondition& cond : t.conditions) {
            // Only the transition that is taken uses up its triggers; other parameters keep their
            // values.
            if (c->parameters[static_cast<std::size_t>(cond.parameterIndex_)].type ==
                AnimatorControllerParameterType::Trigger) {
                values_[static_cast<std::size_t>(cond.parameterIndex_)] = 0;
            }
        }
        // Read before the state changes: a behaviour called below may add states and move the list
        // that t refers to, and the length needed is that of the state being left.
        const int target = t.destinationIndex_;
        const float seconds = t.hasFixedDuration ? t.duration : t.duration * lengthOf(current_);
        if (seconds <= 0.0f) {
            Enter(*c, target, t.offset);
        } else {
            BeginTransition(*c, target, t.offset, seconds);
        }
        return;
    }
}

// With manual advance on, time moves only when the owner calls Evaluate.
void Animator::Update() {
    if (!manualAdvance) Evaluate(Time::deltaTime());
}

void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable) {
        // Parameters go back to their defaults; the controller stays.
        ResetState();
    }
}

}  // namespace Smeltry
