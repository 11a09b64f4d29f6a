#include "foundation/game_utils/async_utils.h"

#include "engine/async/shared_task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/runtime/exceptions.h"
#include "foundation/tween/abstract_animation.h"

namespace Grimhollow::Utils {

Smeltry::Task<> AsyncUtils::AwaitCallback(std::function<void(Smeltry::Action)> task) {
    if (!task) throw Smeltry::ArgumentNullException("task");
    auto called = std::make_shared<bool>(false);
    task([called] { *called = true; });
    do {
        co_await Smeltry::NextFrame();
    } while (!*called);
}

namespace {

struct TweenOutcome {
    bool completed = false;
    bool aborted = false;
};

// Polled once a frame, like any awaited callback. A tween that could not play keeps no callbacks,
// so only this frame holds the outcome then.
Smeltry::Task<> AwaitOutcome(std::shared_ptr<TweenOutcome> outcome) {
    do {
        co_await Smeltry::NextFrame();
    } while (!outcome->completed && !outcome->aborted && outcome.use_count() > 1);
    if (outcome->completed) co_return;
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
    auto outcome = std::make_shared<TweenOutcome>();
    animation.Play([outcome] { outcome->completed = true; }, [outcome] { outcome->aborted = true; });
    return AwaitOutcome(std::move(outcome));
}

}  // namespace Grimhollow::Utils
