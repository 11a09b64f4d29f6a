#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/object/block_pool.h"
#include "engine/object/object.h"

// The bookkeeping every coroutine frame of a flow shares: which flow it belongs to, who resumes
// when it finishes, and the trampoline that keeps long chains of transfers off the stack.
namespace Smeltry::detail {

// One started chain of coroutines. The scheduler owns the root frame; every awaited child lives
// in its parent's frame, so destroying the root frees the whole chain.
struct Flow {
    InstanceId owner;  // the flow is dropped once this object is gone
    // Set for a flow started without an owner: why it needs none.
    const char* unownedReason = nullptr;
    std::coroutine_handle<> root;
    bool dropping = false;
};

// The children of one WhenAll: the last to finish hands control back to the awaiting frame.
struct WhenAllGroup {
    std::size_t remaining = 0;
    bool starting = false;  // children still being started from inside the parent's suspension
    std::coroutine_handle<> parent;
    std::exception_ptr firstError;
};

// Symmetric transfer: `await_suspend` hands over the next frame instead of resuming it, so long
// chains of tasks that finish at once do not grow the stack. GCC 12 does not make that hand-over a
// tail call at -O0 or under the sanitizers, so on GCC the next handle is parked here and the
// trampoline in Resume runs it once the current frame has suspended. Clang guarantees the tail
// call and keeps true symmetric transfer.
inline std::coroutine_handle<> g_parked;

inline std::coroutine_handle<> Transfer(std::coroutine_handle<> next) noexcept {
#if defined(__clang__)
    return next;
#else
    g_parked = next;
    return std::noop_coroutine();
#endif
}

// Every resumption from outside a coroutine (the scheduler, starting a flow) goes through here.
inline void Resume(std::coroutine_handle<> handle) {
    const std::coroutine_handle<> outer = std::exchange(g_parked, {});
    while (handle) {
        handle.resume();
        handle = std::exchange(g_parked, {});
    }
    g_parked = outer;
}

// The part of every task promise the engine relies on. A promise learns its flow when its frame
// is started: from the scheduler for a root, from the awaiting parent for a child.
struct PromiseBase {
    Flow* flow = nullptr;
    bool isRoot = false;
    bool awaited = false;  // a task hands its result to one awaiter
    std::coroutine_handle<> continuation;
    WhenAllGroup* group = nullptr;
    std::exception_ptr exception;

    // Frames come from the block pool: a flow like one that ended takes that one's frame.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return static_cast<PromiseBase&>(self.promise()).Finished(self);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Where control goes once this frame has finished. A root frame is destroyed here.
    std::coroutine_handle<> Finished(std::coroutine_handle<> self) noexcept;
};

}  // namespace Smeltry::detail
