#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/detail/completion_state.h"
#include "engine/async/shared_task.h"
#include "engine/object/exceptions.h"

namespace Smeltry {

// Completes a task by hand: a callback-driven operation (a tween, a platform request) hands
// Task() to the flows that wait for it and later sets the outcome.
//
// Awaiters never resume inside SetResult and its siblings: they resume in the scheduler's next
// update pass, so whoever completes the source finishes its own work first and a flow never runs
// inside another object's callback. A source destroyed or abandoned before completing will never
// complete: the flows awaiting it are dropped at that pass (their frames destroyed), never left
// polling forever.
template <class T = void>
class TaskCompletionSource {
  public:
    TaskCompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {}
    TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
        if (this != &other) {
            Abandon();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    TaskCompletionSource(const TaskCompletionSource&) = delete;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;
    ~TaskCompletionSource() { Abandon(); }

    SharedTask<T> Task() const { return SharedTask<T>(state_); }

    template <class... U>
    bool TrySetResult(U&&... result) {
        return state_ && state_->TrySucceed(std::forward<U>(result)...);
    }
    bool TrySetException(std::exception_ptr error) { return state_ && state_->TryFault(std::move(error)); }
    bool TrySetCanceled() { return state_ && state_->TryCancel(); }

    template <class... U>
    void SetResult(U&&... result) {
        if (!TrySetResult(std::forward<U>(result)...)) ThrowAlreadyCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowAlreadyCompleted();
    }
    template <class E>
    requires std::is_base_of_v<std::exception, E>
    void SetException(E error) { SetException(std::make_exception_ptr(std::move(error))); }
    void SetCanceled() {
        if (!TrySetCanceled()) ThrowAlreadyCompleted();
    }

    // Gives up on completing: the flows awaiting are dropped. Does nothing once completed.
    void Abandon() noexcept {
        if (state_) state_->Abandon();
    }

  private:
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw InvalidOperationException(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }

    std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace Smeltry
