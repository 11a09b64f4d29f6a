#include "engine/async/callback_flag.h"

#include <utility>

#include "engine/object/exceptions.h"

namespace Smeltry {

struct CallbackFlag::State {
    bool raised = false;
    int raisers = 0;
};

// Counts the raisers still held: a raiser lives inside whatever callable the work keeps.
struct CallbackFlag::RaiserHold {
    explicit RaiserHold(std::shared_ptr<State> s) : state(std::move(s)) { ++state->raisers; }
    RaiserHold(const RaiserHold& other) : state(other.state) { ++state->raisers; }
    RaiserHold& operator=(const RaiserHold&) = delete;
    ~RaiserHold() { --state->raisers; }

    std::shared_ptr<State> state;
};

CallbackFlag::CallbackFlag() : state_(std::make_shared<State>()) {}

Action CallbackFlag::Raiser() const {
    return [hold = RaiserHold(state_)] { hold.state->raised = true; };
}

void CallbackFlag::Raise() const noexcept {
    state_->raised = true;
}

bool CallbackFlag::IsRaised() const noexcept {
    return state_->raised;
}

bool CallbackFlag::IsAbandoned() const noexcept {
    return !state_->raised && state_->raisers == 0;
}

detail::ConditionWait CallbackFlag::Wait(CancellationToken token) const {
    return WaitUntil([state = state_] { return state->raised; }, std::move(token));
}

detail::ConditionWait CallbackFlag::WaitOr(std::function<bool()> orElse, CancellationToken token) const {
    if (!orElse) throw ArgumentNullException("orElse");
    return WaitUntil([state = state_, orElse = std::move(orElse)] { return state->raised || orElse(); },
                     std::move(token));
}

}  // namespace Smeltry
