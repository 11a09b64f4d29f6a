/*
 * Decides when a frame count, a delay or a condition is met. await_ready() lets a token already
 * cancelled end the wait first, then stores the target frame or due time, so counting starts at
 * the await and not when the wait is built. Poll() compares the clock with that target, or asks
 * the predicate again.
 */
#include "engine/async/waits.h"

#include "engine/object/exceptions.h"
#include "engine/object/time_state.h"

namespace Smeltry::detail {

namespace {

// The frame loop's own double-precision clocks: a long delay summed from float frame times would
// drift.
double Now(Clock clock) noexcept {
    switch (clock) {
        case Clock::Unscaled:
            return g_time.unscaledTime;
        case Clock::Realtime:
            return detail::RealtimeNow();
        default:
            return g_time.time;
    }
}

}  // namespace

bool FramesWait::await_ready() {
    if (CancelledBeforeSuspending()) return true;
    // Awaited in frame 5 with frames_ 1, target_ is 6 and Poll() is Ready there.
    target_ = g_time.frameCount + frames_;
    return frames_ <= 0;
}

WaitStatus FramesWait::Poll() {
    return g_time.frameCount >= target_ ? WaitStatus::Ready : WaitStatus::Pending;
}

bool DelayWait::await_ready() {
    if (CancelledBeforeSuspending()) return true;
    due_ = Now(clock_) + static_cast<double>(seconds_);
    return seconds_ <= 0.0f;
}

WaitStatus DelayWait::Poll() {
    return Now(clock_) >= due_ ? WaitStatus::Ready : WaitStatus::Pending;
}

ConditionWait::ConditionWait(std::function<bool()> predicate, bool resumeWhen, CancellationToken token)
    : Wait(FramePhase::AfterUpdate, std::move(token)),
      predicate_(std::move(predicate)),
      resumeWhen_(resumeWhen) {
    // Fails at the call site; an empty std::function would otherwise throw std::bad_function_call
    // only once awaited.
    if (!predicate_) throw ArgumentNullException("predicate");
}

bool ConditionWait::await_ready() {
    if (CancelledBeforeSuspending()) return true;
    return predicate_() == resumeWhen_;
}

WaitStatus ConditionWait::Poll() {
    return predicate_() == resumeWhen_ ? WaitStatus::Ready : WaitStatus::Pending;
}

}  // namespace Smeltry::detail
