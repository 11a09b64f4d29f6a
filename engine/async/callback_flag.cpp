#include "engine/async/callback_flag.h"

#include <utility>

#include "engine/object/block_pool.h"
#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

// A flag is made for every tween a flow plays (PlayAsync), so its state and the callables around it
// come from the block pool. A callable that std::function keeps out of its own storage (one holding
// a counted reference) takes its block through its own operator new.
struct PooledCallable {
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Give(p, size); }
};

}  // namespace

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

namespace {

template <class Hold>
struct RaiseCall : PooledCallable {
    Hold hold;
    void operator()() const { hold.state->raised = true; }
};

template <class State>
struct RaisedTest : PooledCallable {
    std::shared_ptr<State> state;
    bool operator()() const { return state->raised; }
};

template <class State>
struct RaisedOrTest : PooledCallable {
    std::shared_ptr<State> state;
    std::function<bool()> orElse;
    bool operator()() const { return state->raised || orElse(); }
};

}  // namespace

CallbackFlag::CallbackFlag() : state_(MakePooled<State>()) {}

Action CallbackFlag::Raiser() const {
    return RaiseCall<RaiserHold>{{}, RaiserHold(state_)};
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
    return WaitUntil(RaisedTest<State>{{}, state_}, std::move(token));
}

detail::ConditionWait CallbackFlag::WaitOr(std::function<bool()> orElse, CancellationToken token) const {
    if (!orElse) throw ArgumentNullException("orElse");
    return WaitUntil(RaisedOrTest<State>{{}, state_, std::move(orElse)}, std::move(token));
}

}  // namespace Smeltry
