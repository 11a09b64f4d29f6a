#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/detail/flow.h"
#include "engine/event/frame_hooks.h"

namespace Smeltry {

class Object;

// The main-thread scheduler: owns the root frame of every started flow and resumes flows from the
// frame loop. It hooks itself into the loop the first time it is used:
//  - update-phase waits (NextFrame, Delay, DelayFrames, WaitUntil/While, completion sources) are
//    polled once a frame, right after every component's Update and before any LateUpdate;
//  - WaitForFixedUpdate resumes after a fixed step, WaitForEndOfFrame after LateUpdate.
// A wait registered while its phase is being run is first polled in that phase's next run.
// Before any wait resumes, the flow's owner is checked: a flow whose owner is gone is dropped
// (every wait of its chain forgotten, then its root frame destroyed), never resumed. Owners are
// also swept at the start of every update pass, so a dropped flow's frame is freed within a frame
// of its owner whatever it waits for. Application::Shutdown drops every flow.
class Scheduler {
  public:
    // Flows started and not yet finished or dropped.
    static std::size_t FlowCount();
    // Of those, the ones filed under `owner`.
    static std::size_t FlowCount(const Object* owner);
    // Waits registered and not yet resumed or forgotten, over every phase.
    static std::size_t WaitCount();
    // Errors that ended a flow nobody awaited, since the count was last reset (the application
    // resets it as it starts; the runner exits non-zero when there were any).
    static int UnhandledErrorCount();
    static void ResetUnhandledErrorCount();
};

namespace detail {

enum class WaitStatus { Pending, Ready, Drop };

// Starts `root` as a flow filed under the object `owner` and runs it to its first suspension. A
// flow given an owner that is already gone is destroyed without running.
void StartFlow(std::coroutine_handle<> root, PromiseBase& promise, InstanceId owner);
// Starts `root` as a flow of nobody's; `reason` (a string literal) says why it needs no owner.
void StartUnownedFlow(std::coroutine_handle<> root, PromiseBase& promise, const char* reason);

// One line per running flow: its owner's type and name, or why it has none.
std::vector<std::string> DescribeFlows();

// Drops every flow. Application::Shutdown calls it once scenes are gone, for flows that their
// teardown started; flows alive when Quitting is raised are dropped then, while owners still live.
void DropAllFlows();

// One suspension point known to the scheduler. It lives in the suspended frame (it is the awaiter
// of a co_await), which the scheduler never frees before forgetting it. A copy is unregistered:
// waits are copied only before they are awaited.
class WaitNode {
  public:
    WaitNode(const WaitNode& other) noexcept : phase_(other.phase_), token_(other.token_) {}
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

    // True once the wait ended because its token was cancelled.
    bool WasCanceled() const noexcept { return cancelled_; }

  protected:
    WaitNode(FramePhase phase, CancellationToken token) noexcept : phase_(phase), token_(std::move(token)) {}

    // Asked once per run of the wait's phase while the token is not cancelled. An exception thrown
    // here (a predicate's) ends the wait and is rethrown into the flow.
    virtual WaitStatus Poll() = 0;

    // For await_ready: true, and the wait marked cancelled, when the token already is.
    bool CancelledBeforeSuspending() {
        if (token_.IsCancellationRequested()) cancelled_ = true;
        return cancelled_;
    }
    bool CanBeCanceled() const noexcept { return token_.CanBeCanceled(); }

    template <class P>
    void Suspend(std::coroutine_handle<P> awaiting) {
        Register(awaiting, static_cast<PromiseBase&>(awaiting.promise()).flow);
    }
    // Takes the wait off the scheduler's lists if it is still on them.
    void Unregister() noexcept;

    // For await_resume: rethrows what the poll threw, or throws OperationCanceledException when the
    // token ended the wait.
    void ThrowIfEnded() const;

  private:
    friend struct SchedulerAccess;
    void Register(std::coroutine_handle<> awaiting, Flow* flow);

    FramePhase phase_;
    CancellationToken token_;
    Flow* flow_ = nullptr;
    std::coroutine_handle<> awaiting_;
    std::exception_ptr error_;
    bool registered_ = false;
    bool cancelled_ = false;
};

}  // namespace detail
}  // namespace Smeltry
