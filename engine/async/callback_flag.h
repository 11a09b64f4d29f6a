#pragma once

#include <functional>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/waits.h"
#include "engine/event/event.h"

namespace Smeltry {

// A flag that a callback raises and a flow waits for: how callback-style work (a platform request,
// a sound's end) is awaited when it has no completion source of its own.
//
//   CallbackFlag answered;
//   request.OnComplete(answered.Raiser());
//   co_await answered.Wait();
//
// Copies share one flag, and the raisers hold it too, so a callback that comes after the waiting
// flow was dropped (or the application shut down) writes to nothing that is gone.
class CallbackFlag {
  public:
    CallbackFlag();

    // A callback that raises the flag; hand it to the work being waited for.
    Action Raiser() const;
    void Raise() const noexcept;
    bool IsRaised() const noexcept;
    // True while it is not raised and no raiser handed out still exists: it never will be.
    bool IsAbandoned() const noexcept;

    // Ends at once when the flag is raised, otherwise in the first update pass that finds it so.
    detail::ConditionWait Wait(CancellationToken token = {}) const;
    // The same, and ends as well when `orElse` holds (something that makes waiting pointless).
    // Name a capturing `orElse` before the co_await, as for any predicate.
    detail::ConditionWait WaitOr(std::function<bool()> orElse, CancellationToken token = {}) const;

  private:
    struct State;
    struct RaiserHold;
    std::shared_ptr<State> state_;
};

}  // namespace Smeltry
