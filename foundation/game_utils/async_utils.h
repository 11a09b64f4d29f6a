#pragma once

#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/event/event.h"

namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Utils {

// Awaiting callback-style work from flows.
struct AsyncUtils {
    // Calls `task` with a completion callback and completes at the first once-a-frame poll (in the
    // update phase) that finds the callback made; a callback made at once is seen at the next poll.
    // A missing task fails with ArgumentNullException naming "task".
    static Smeltry::Task<> AwaitCallback(std::function<void(Smeltry::Action)> task);

    // Plays the tween and completes after its completion callback has run (a fast-forward counts).
    // Completion is seen at the next once-a-frame poll, so a zero-duration tween completes at the
    // next frame. A tween that is aborted, whose target is destroyed during play, or that cannot
    // play never completes: the awaiting flow is dropped (its frame freed) and none of its later
    // steps run.
    static Smeltry::Task<> PlayAsync(std::shared_ptr<VORN::Tween::AbstractAnimation> animation);
    // The same, but the tween starts in this call rather than when the task is first awaited: a
    // caller that asks for a fade and awaits it later sees it running in between. The caller keeps
    // the tween alive.
    static Smeltry::Task<> PlayNow(VORN::Tween::AbstractAnimation& animation);
};

}  // namespace Grimhollow::Utils
