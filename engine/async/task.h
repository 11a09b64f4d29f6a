#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/detail/flow.h"
#include "engine/async/scheduler.h"
#include "engine/async/suppress_cancellation.h"
#include "engine/object/exceptions.h"
#include "engine/object/lifetime_token.h"
#include "engine/object/ref.h"

// Flows: game logic written as coroutines that run on the main thread inside the frame loop.
//
//   Task<void> Door::OpenAfter(float seconds) {
//       co_await Delay(seconds, Clock::Scaled, DestroyCancellationToken());
//       SetOpen(true);
//   }
//   ...
//   OpenAfter(2.0f).Forget(this);   // dropped, never resumed, if this door is destroyed first
//
// A Task is lazy: its body starts when it is awaited or started (Forget, Start). A Task owns its
// frame; an awaited child lives in the awaiting frame, so whoever owns the root frees the whole
// chain. A started flow's root belongs to the scheduler, filed under its owner.
//
// Never write a capturing lambda that is itself a coroutine. The lambda object (and everything it
// captured) dies when the expression that made it ends, while the frame lives on and keeps reading
// the captures through a dangling `this`. Write member or free coroutines whose parameters are
// values: parameters are copied into the frame and live exactly as long as it does. The same goes
// for reference parameters: pass what the flow needs by value (a Ref<T> for an engine object).
namespace Smeltry {

class Object;

template <class T = void>
class Task;

template <class T>
class SharedTask;

namespace detail {

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;

    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }

    T TakeResult() {
        if (exception) std::rethrow_exception(exception);
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        if (exception) std::rethrow_exception(exception);
    }
};

struct TaskAccess;

}  // namespace detail

// A flow, or a step of one, producing a T. Awaiting it runs it and hands its result (or rethrows
// its exception) to the awaiter; a task that completes without suspending continues its awaiter
// at once, without a trip through the scheduler. A task is awaited once, whether as an lvalue or an
// rvalue: a second await throws InvalidOperationException. Share a started flow with Start().
template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    bool IsCompleted() const noexcept { return handle_ && handle_.done(); }

    // Starts a flow nobody awaits. It runs here until its first suspension; from then on the
    // scheduler owns it, filed under `owner`, and drops it once `owner` is destroyed. An exception
    // escaping it is logged as two errors (message, then stack trace); cancellation ends it quietly.
    // A null owner throws ArgumentNullException: every flow belongs to something.
    void Forget(const Object* owner) { ForgetUnder(RequireOwner(owner)); }
    void Forget(std::nullptr_t) = delete;
    // As above, for an owner held by handle: an owner already destroyed means the flow never runs.
    template <class U>
    void Forget(const Ref<U>& owner) {
        if (owner.Id().IsNone()) throw ArgumentNullException("owner");
        ForgetUnder(owner.Id());
    }
    // As above, for a starter that is not an engine object: filed under its lifetime token.
    void Forget(const LifetimeToken& lifetime) { ForgetUnder(lifetime.Owner()->GetInstanceID()); }
    // For the few flows that live as long as the process and touch nothing that can go away
    // before it: they end when they finish or when the application shuts down. `reason`, a string
    // literal kept for the life of the flow, says why it needs no owner and names it in the
    // shutdown report.
    template <std::size_t N>
    void ForgetUnowned(const char (&reason)[N]) {
        static_assert(N > 1, "say why the flow needs no owner");
        if (!handle_) return;
        Handle h = std::exchange(handle_, {});
        detail::StartUnownedFlow(h, h.promise(), reason);
    }

    // Starts the flow like Forget and returns a handle that any number of later flows can poll or
    // await for its result or exception. Defined in shared_task.h.
    SharedTask<T> Start(const Object* owner);
    SharedTask<T> Start(std::nullptr_t) = delete;
    SharedTask<T> Start(const LifetimeToken& lifetime);

    class Awaiter {
      public:
        // Only the first awaiter of a task runs it and takes its result; any later one throws.
        Awaiter(Handle handle, bool first) noexcept : handle_(handle), first_(first) {}
        bool await_ready() const noexcept { return !first_ || !handle_ || handle_.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            auto& child = handle_.promise();
            child.continuation = awaiting;
            child.flow = static_cast<detail::PromiseBase&>(awaiting.promise()).flow;
            return detail::Transfer(handle_);
        }
        T await_resume() {
            if (!handle_) throw InvalidOperationException("An empty task cannot be awaited.");
            if (!first_) {
                throw InvalidOperationException(
                    "A task is awaited once: its result has been taken. Start() it to await it again.");
            }
            return handle_.promise().TakeResult();
        }

      private:
        Handle handle_;
        bool first_;
    };

    // Either form awaits the task once: the result is moved out to the first awaiter.
    Awaiter operator co_await() & noexcept { return MakeAwaiter(); }
    Awaiter operator co_await() && noexcept { return MakeAwaiter(); }

    // Awaits the task and keeps its frame, for the wrappers that outlive the task expression.
    class OwningAwaiter {
      public:
        explicit OwningAwaiter(Task task) noexcept : task_(std::move(task)), awaiter_(task_.MakeAwaiter()) {}
        OwningAwaiter(OwningAwaiter&& other) noexcept
            : task_(std::move(other.task_)), awaiter_(other.awaiter_) {}
        bool await_ready() const noexcept { return awaiter_.await_ready(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            return awaiter_.await_suspend(awaiting);
        }
        T await_resume() { return awaiter_.await_resume(); }

      private:
        Task task_;
        Awaiter awaiter_;
    };

    // Awaited in this form, an OperationCanceledException out of the task returns normally: true
    // for Task<void>, a CancelableResult<T> with isCanceled set otherwise. Other exceptions pass.
    detail::SuppressCancellation<OwningAwaiter> SuppressCancellationThrow() && {
        return detail::SuppressCancellation<OwningAwaiter>(OwningAwaiter(std::move(*this)));
    }

  private:
    friend struct detail::TaskPromise<T>;
    friend struct detail::TaskAccess;
    explicit Task(Handle handle) noexcept : handle_(handle) {}

    static InstanceId RequireOwner(const Object* owner) {
        if (owner == nullptr) throw ArgumentNullException("owner");
        return owner->GetInstanceID();
    }

    void ForgetUnder(InstanceId owner) {
        if (!handle_) return;
        Handle h = std::exchange(handle_, {});
        detail::StartFlow(h, h.promise(), owner);
    }

    Awaiter MakeAwaiter() noexcept {
        if (!handle_) return Awaiter(handle_, true);
        const bool first = !handle_.promise().awaited;
        handle_.promise().awaited = true;
        return Awaiter(handle_, first);
    }

    void Reset() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// For the combinators that run a task's frame themselves (WhenAll).
struct TaskAccess {
    template <class T>
    static typename Task<T>::Handle HandleOf(const Task<T>& task) noexcept {
        return task.handle_;
    }
};

}  // namespace detail
}  // namespace Smeltry
