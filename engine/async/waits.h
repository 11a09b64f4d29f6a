#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"
#include "engine/async/suppress_cancellation.h"

// The waits a flow can await. Each takes a CancellationToken: a cancelled wait throws
// OperationCanceledException from its co_await, or, awaited through SuppressCancellationThrow(),
// returns true. A token already cancelled ends the wait at once, without suspending; one cancelled
// meanwhile ends it at the next run of its phase, or at the next update pass if that comes first.
//
//   co_await NextFrame();
//   co_await Delay(0.5f, Clock::Unscaled, DestroyCancellationToken());
//   if (co_await WaitUntil(IsOpen, token).SuppressCancellationThrow()) co_return;
namespace Smeltry {

// Which clock a Delay runs on. Scaled follows Time::time (stands still at time scale 0), Unscaled
// follows Time::unscaledTime, Realtime follows Time::realtimeSinceStartup (neither scaled nor
// clamped to maximumDeltaTime; the wall clock when the runner paces frames in real time).
enum class Clock { Scaled, Unscaled, Realtime };

namespace detail {

// What every wait shares: the awaiter protocol over a WaitNode, and the suppressing form.
template <class Self>
class Wait : public WaitNode {
  public:
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        Suspend(awaiting);
    }
    void await_resume() const { ThrowIfEnded(); }

    // Awaited in this form, cancellation returns true instead of throwing.
    SuppressCancellation<Self> SuppressCancellationThrow() const {
        return SuppressCancellation<Self>(static_cast<const Self&>(*this));
    }

  protected:
    using WaitNode::WaitNode;
};

// NextFrame and DelayFrames: resumes in the update pass of the frame `frames` after the one in
// which it was awaited.
class FramesWait : public Wait<FramesWait> {
  public:
    FramesWait(int frames, CancellationToken token) noexcept
        : Wait(FramePhase::AfterUpdate, std::move(token)), frames_(frames) {}

    bool await_ready();

  protected:
    WaitStatus Poll() override;

  private:
    int frames_;
    int target_ = 0;
};

class DelayWait : public Wait<DelayWait> {
  public:
    DelayWait(float seconds, Clock clock, CancellationToken token) noexcept
        : Wait(FramePhase::AfterUpdate, std::move(token)), seconds_(seconds), clock_(clock) {}

    bool await_ready();

  protected:
    WaitStatus Poll() override;

  private:
    float seconds_;
    Clock clock_;
    double due_ = 0.0;
};

// WaitUntil and WaitWhile: the predicate is asked when awaited and then once every update pass.
class ConditionWait : public Wait<ConditionWait> {
  public:
    ConditionWait(std::function<bool()> predicate, bool resumeWhen, CancellationToken token);

    bool await_ready();

  protected:
    WaitStatus Poll() override;

  private:
    std::function<bool()> predicate_;
    bool resumeWhen_;
};

// WaitForEndOfFrame and WaitForFixedUpdate: resumes at the next run of a phase.
class PhaseWait : public Wait<PhaseWait> {
  public:
    PhaseWait(FramePhase phase, CancellationToken token) noexcept : Wait(phase, std::move(token)) {}

    bool await_ready() { return CancelledBeforeSuspending(); }

  protected:
    WaitStatus Poll() override { return WaitStatus::Ready; }
};

}  // namespace detail

// Resumes in the next frame's update pass.
inline detail::FramesWait NextFrame(CancellationToken token = {}) {
    return {1, std::move(token)};
}

// Resumes in the update pass once `seconds` have passed on `clock`, counted from the await.
// Zero or less completes at once.
inline detail::DelayWait Delay(float seconds, Clock clock = Clock::Scaled, CancellationToken token = {}) {
    return {seconds, clock, std::move(token)};
}
inline detail::DelayWait Delay(float seconds, CancellationToken token) {
    return {seconds, Clock::Scaled, std::move(token)};
}

// Resumes in the update pass `frames` frames after the one it was awaited in; zero or less
// completes at once.
inline detail::FramesWait DelayFrames(int frames, CancellationToken token = {}) {
    return {frames, std::move(token)};
}

// Completes at once if `predicate` already holds, otherwise in the first update pass where it does.
// The predicate is an ordinary callable (a capturing lambda is fine here: it is not a coroutine),
// and it must not outlive what it reads: pass it only what the flow owns. What it throws reaches
// the flow.
inline detail::ConditionWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return {std::move(predicate), true, std::move(token)};
}
// Completes at once if `predicate` is already false, otherwise in the first update pass where it is.
inline detail::ConditionWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
    return {std::move(predicate), false, std::move(token)};
}

// Resumes after every component's LateUpdate, before deferred destroys.
inline detail::PhaseWait WaitForEndOfFrame(CancellationToken token = {}) {
    return {FramePhase::EndOfFrame, std::move(token)};
}

// Resumes after the next fixed step's FixedUpdate. No fixed step runs while the time scale is 0.
inline detail::PhaseWait WaitForFixedUpdate(CancellationToken token = {}) {
    return {FramePhase::AfterFixedUpdate, std::move(token)};
}

}  // namespace Smeltry
