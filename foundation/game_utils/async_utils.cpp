#include "foundation/game_utils/async_utils.h"

#include "engine/async/callback_flag.h"
#include "engine/async/shared_task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "foundation/tween/abstract_animation.h"

namespace Grimhollow::Utils {

Smeltry::Task<> AsyncUtils::AwaitCallback(std::function<void(Smeltry::Action)> task) {
    if (!task) throw Smeltry::ArgumentNullException("task");
    Smeltry::CallbackFlag called;
    task(called.Raiser());
    // Looked at once a frame from the next on, so a callback made at once is seen then.
    co_await Smeltry::NextFrame();
    co_await called.Wait();
}

namespace {

// Polled once a frame, like any awaited callback. A tween that could not play keeps no callbacks,
// so its completion flag is abandoned then.
Smeltry::Task<> AwaitOutcome(Smeltry::CallbackFlag completed, Smeltry::CallbackFlag aborted) {
    // Asked once a frame in place, rather than through a wait's predicate: a predicate holding
    // both flags would be built on the heap for every tween a flow plays.
    do {
        co_await Smeltry::NextFrame();
    } while (!completed.IsRaised() && !aborted.IsRaised() && !completed.IsAbandoned());
    if (completed.IsRaised()) co_return;
    // Aborted, or it will never call back: this flow must not go on as if the tween had
    // completed. Awaiting a source that will never complete drops it, frame and all.
    Smeltry::TaskCompletionSource<> never;
    const Smeltry::SharedTask<> forever = never.Task();
    never.Abandon();
    co_await forever;
}

}  // namespace

Smeltry::Task<> AsyncUtils::PlayAsync(std::shared_ptr<VORN::Tween::AbstractAnimation> animation) {
    if (!animation) throw Smeltry::ArgumentNullException("animation");
    co_await PlayNow(*animation);
}

Smeltry::Task<> AsyncUtils::PlayNow(VORN::Tween::AbstractAnimation& animation) {
    Smeltry::CallbackFlag completed;
    Smeltry::CallbackFlag aborted;
    animation.Play(completed.Raiser(), aborted.Raiser());
    return AwaitOutcome(std::move(completed), std::move(aborted));
}

}  // namespace Grimhollow::Utils
