#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/async/detail/completion_state.h"
#include "engine/async/task.h"

namespace Smeltry {

// A started flow that others can await later, any number of times, and poll meanwhile (the save
// file loading at boot, awaited by whatever needs it). Awaiting a completed one continues at
// once; otherwise the awaiter resumes in the update phase after the flow finishes. Each awaiter
// receives a copy of the result, or the flow's exception rethrown. If the flow is dropped (its
// owner destroyed), it will never finish, and the flows awaiting it are dropped too.
template <class T = void>
class SharedTask {
  public:
    SharedTask() noexcept = default;

    bool IsValid() const noexcept { return static_cast<bool>(state_); }
    bool IsCompleted() const noexcept { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const noexcept {
        return state_ && state_->Status() == detail::CompletionStatus::Faulted;
    }
    bool IsCanceled() const noexcept {
        return state_ && state_->Status() == detail::CompletionStatus::Canceled;
    }

    detail::CompletionAwaiter<T> operator co_await() const noexcept { return {state_, {}}; }
    // Awaits with a token of the awaiter's own: cancelling it ends this await, not the flow awaited.
    detail::CompletionAwaiter<T> WithCancellation(CancellationToken token) const noexcept {
        return {state_, std::move(token)};
    }
    // Awaited in this form, a cancelled outcome returns normally with the flag set.
    detail::SuppressCancellation<detail::CompletionAwaiter<T>> SuppressCancellationThrow() const {
        return detail::SuppressCancellation<detail::CompletionAwaiter<T>>({state_, {}});
    }

  private:
    template <class U>
    friend class Task;
    template <class U>
    friend class TaskCompletionSource;
    explicit SharedTask(std::shared_ptr<const detail::CompletionState<T>> state) noexcept
        : state_(std::move(state)) {}

    std::shared_ptr<const detail::CompletionState<T>> state_;
};

namespace detail {

// Abandons the outcome if the frame holding it is destroyed before the outcome is set.
template <class T>
struct AbandonUnlessSet {
    std::shared_ptr<CompletionState<T>> state;
    ~AbandonUnlessSet() { state->Abandon(); }
};

template <class T>
Task<void> RunInto(Task<T> task, std::shared_ptr<CompletionState<T>> state) {
    AbandonUnlessSet<T> guard{state};
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->TrySucceed();
        } else {
            state->TrySucceed(co_await std::move(task));
        }
    } catch (const OperationCanceledException&) {
        state->TryCancel(std::current_exception());
    } catch (...) {
        state->TryFault(std::current_exception());
    }
}

}  // namespace detail

template <class T>
SharedTask<T> Task<T>::Start(const Object* owner) {
    auto state = std::make_shared<detail::CompletionState<T>>();
    detail::RunInto<T>(std::move(*this), state).Forget(owner);
    return SharedTask<T>(std::move(state));
}

template <class T>
SharedTask<T> Task<T>::Start(const LifetimeToken& lifetime) {
    return Start(lifetime.Owner());
}

}  // namespace Smeltry
