#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/waits.h"
#include "engine/object/exceptions.h"

namespace Smeltry::detail {

// The outcome shared between whoever completes an operation (a completion source, a started
// flow) and the flows awaiting it. Abandoned means it will never complete: its awaiters are
// dropped rather than left waiting forever.
enum class CompletionStatus { Pending, Succeeded, Faulted, Canceled, Abandoned };

template <class T>
struct CompletionValue {
    std::optional<T> value;
};
template <>
struct CompletionValue<void> {};

template <class T>
class CompletionState : public CompletionValue<T> {
  public:
    CompletionStatus Status() const noexcept { return status_; }
    bool IsPending() const noexcept { return status_ == CompletionStatus::Pending; }
    bool IsCompleted() const noexcept {
        return status_ == CompletionStatus::Succeeded || status_ == CompletionStatus::Faulted ||
               status_ == CompletionStatus::Canceled;
    }

    template <class... U>
    bool TrySucceed(U&&... result) {
        if (!IsPending()) return false;
        if constexpr (!std::is_void_v<T>) this->value.emplace(std::forward<U>(result)...);
        status_ = CompletionStatus::Succeeded;
        return true;
    }
    bool TryFault(std::exception_ptr error) {
        if (!IsPending()) return false;
        error_ = std::move(error);
        status_ = CompletionStatus::Faulted;
        return true;
    }
    // `error` keeps the cancellation's own exception for the awaiters when there is one.
    bool TryCancel(std::exception_ptr error = {}) {
        if (!IsPending()) return false;
        error_ = std::move(error);
        status_ = CompletionStatus::Canceled;
        return true;
    }
    void Abandon() noexcept {
        if (IsPending()) status_ = CompletionStatus::Abandoned;
    }

    // Several flows may await one outcome, so each receives a copy of the result.
    T Result() const {
        if (status_ == CompletionStatus::Faulted) std::rethrow_exception(error_);
        if (status_ == CompletionStatus::Canceled) {
            if (error_) std::rethrow_exception(error_);
            throw OperationCanceledException();
        }
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return *this->value;
        }
    }

  private:
    CompletionStatus status_ = CompletionStatus::Pending;
    std::exception_ptr error_;
};

// Awaits a shared outcome. An outcome already there continues the awaiter at once; otherwise the
// awaiter resumes in the scheduler's update pass after the outcome arrives, and its whole flow is
// dropped if the outcome is abandoned. A token ends the wait early, leaving the outcome alone.
template <class T>
class CompletionAwaiter : public Wait<CompletionAwaiter<T>> {
  public:
    CompletionAwaiter(std::shared_ptr<const CompletionState<T>> state, CancellationToken token) noexcept
        : Wait<CompletionAwaiter<T>>(FramePhase::AfterUpdate, std::move(token)), state_(std::move(state)) {}

    bool await_ready() { return !state_ || state_->IsCompleted() || this->CancelledBeforeSuspending(); }
    T await_resume() const {
        if (!state_) throw InvalidOperationException("An empty task cannot be awaited.");
        if (!state_->IsCompleted()) {
            this->ThrowIfEnded();
            throw InvalidOperationException("The awaited task has not completed.");
        }
        return state_->Result();
    }

  protected:
    WaitStatus Poll() override {
        if (state_->IsCompleted()) return WaitStatus::Ready;
        if (state_->Status() == CompletionStatus::Abandoned) return WaitStatus::Drop;
        return WaitStatus::Pending;
    }

  private:
    std::shared_ptr<const CompletionState<T>> state_;
};

}  // namespace Smeltry::detail
