#pragma once

#include <coroutine>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/object/exceptions.h"

// WhenAll runs tasks side by side in one flow and completes once every one of them has completed:
//
//   co_await WhenAll(OpenDoor(), PlayFanfare());                  // Task<void>
//   auto [score, rank] = co_await WhenAll(LoadScore(), LoadRank()); // Task<std::tuple<int, int>>
//   std::vector<int> all = co_await WhenAll(std::move(loads));     // Task<std::vector<int>>
//
// The children are started in order when WhenAll is awaited and live in its frame, so they belong
// to the awaiting flow: its owner, its drop. If any child throws, WhenAll still waits for the rest
// and then rethrows the first exception to have ended a child. A token of WhenAll's own ends the
// await early with OperationCanceledException; the children still running are destroyed with it.
namespace Smeltry {

namespace detail {

struct WhenAllChild {
    std::coroutine_handle<> handle;
    PromiseBase* promise;
};

template <class T>
WhenAllChild ChildOf(const Task<T>& task) {
    auto handle = TaskAccess::HandleOf(task);
    if (!handle || handle.done() || handle.promise().awaited)
        throw InvalidOperationException("WhenAll was given a task that was already awaited.");
    handle.promise().awaited = true;
    return {handle, &handle.promise()};
}

// Starts every child from inside the parent's suspension; the last child to finish hands control
// straight back to the parent. It is registered as a wait only when its token can be cancelled.
class WhenAllAwaiter : public Wait<WhenAllAwaiter> {
  public:
    WhenAllAwaiter(std::vector<WhenAllChild> children, CancellationToken token) noexcept
        : Wait(FramePhase::AfterUpdate, std::move(token)), children_(std::move(children)) {}

    bool await_ready() { return CancelledBeforeSuspending() || children_.empty(); }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        Flow* flow = static_cast<PromiseBase&>(awaiting.promise()).flow;
        group_.parent = awaiting;
        group_.remaining = children_.size();
        group_.starting = true;
        for (const WhenAllChild& child : children_) {
            child.promise->group = &group_;
            child.promise->flow = flow;
            Resume(child.handle);
        }
        group_.starting = false;
        if (group_.remaining == 0) return false;
        if (CanBeCanceled()) Suspend(awaiting);
        return true;
    }

    void await_resume() {
        Unregister();
        if (group_.remaining > 0 || WasCanceled()) ThrowIfEnded();
        if (group_.firstError) std::rethrow_exception(group_.firstError);
    }

  protected:
    // Only the token ends this wait from the scheduler's side; the children end it themselves.
    WaitStatus Poll() override { return WaitStatus::Pending; }

  private:
    std::vector<WhenAllChild> children_;
    WhenAllGroup group_;
};

template <class... T>
Task<void> WhenAllVoid(CancellationToken token, Task<T>... tasks) {
    std::vector<WhenAllChild> children{ChildOf(tasks)...};
    co_await WhenAllAwaiter(std::move(children), std::move(token));
}

template <class... T>
Task<std::tuple<T...>> WhenAllValues(CancellationToken token, Task<T>... tasks) {
    std::vector<WhenAllChild> children{ChildOf(tasks)...};
    co_await WhenAllAwaiter(std::move(children), std::move(token));
    co_return std::tuple<T...>(TaskAccess::HandleOf(tasks).promise().TakeResult()...);
}

template <class T>
Task<void> WhenAllRangeVoid(CancellationToken token, std::vector<Task<T>> tasks) {
    std::vector<WhenAllChild> children;
    children.reserve(tasks.size());
    for (const auto& task : tasks) children.push_back(ChildOf(task));
    co_await WhenAllAwaiter(std::move(children), std::move(token));
}

template <class T>
Task<std::vector<T>> WhenAllRangeValues(CancellationToken token, std::vector<Task<T>> tasks) {
    std::vector<WhenAllChild> children;
    children.reserve(tasks.size());
    for (const auto& task : tasks) children.push_back(ChildOf(task));
    co_await WhenAllAwaiter(std::move(children), std::move(token));
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const auto& task : tasks) results.push_back(TaskAccess::HandleOf(task).promise().TakeResult());
    co_return results;
}

}  // namespace detail

// Completes when every task has: Task<void> when they all produce nothing, otherwise a tuple of
// their results in argument order.
template <class... T>
auto WhenAll(CancellationToken token, Task<T>... tasks) {
    static_assert((std::is_void_v<T> && ...) || (!std::is_void_v<T> && ...),
                  "WhenAll takes tasks that all produce a value or all produce nothing");
    if constexpr ((std::is_void_v<T> && ...)) {
        return detail::WhenAllVoid<T...>(std::move(token), std::move(tasks)...);
    } else {
        return detail::WhenAllValues<T...>(std::move(token), std::move(tasks)...);
    }
}

template <class... T>
auto WhenAll(Task<T>... tasks) {
    return WhenAll<T...>(CancellationToken{}, std::move(tasks)...);
}

// Completes when every task of the range has: Task<void>, or the results in the range's order.
template <class T>
auto WhenAll(CancellationToken token, std::vector<Task<T>> tasks) {
    if constexpr (std::is_void_v<T>) {
        return detail::WhenAllRangeVoid<T>(std::move(token), std::move(tasks));
    } else {
        return detail::WhenAllRangeValues<T>(std::move(token), std::move(tasks));
    }
}

template <class T>
auto WhenAll(std::vector<Task<T>> tasks) {
    return WhenAll<T>(CancellationToken{}, std::move(tasks));
}

}  // namespace Smeltry
