#pragma once

#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/object/exceptions.h"

namespace Smeltry {

// What a suppressed await of a value-producing operation returns: the value, or a flag telling
// that the operation was cancelled.
template <class T>
struct CancelableResult {
    bool isCanceled = false;
    std::optional<T> result;
};

namespace detail {

// The suppressing form of an await (`co_await Delay(1.0f, Clock::Scaled, token)
// .SuppressCancellationThrow()`): where the plain await would throw OperationCanceledException it
// returns normally, with true (or a CancelableResult with isCanceled set). Any other exception
// still reaches the flow. Waits that know they were cancelled say so without a throw.
template <class A>
class SuppressCancellation {
  public:
    explicit SuppressCancellation(A inner) : inner_(std::move(inner)) {}

    bool await_ready() { return inner_.await_ready(); }
    template <class P>
    decltype(auto) await_suspend(std::coroutine_handle<P> awaiting) {
        return inner_.await_suspend(awaiting);
    }
    auto await_resume() {
        using R = decltype(inner_.await_resume());
        if constexpr (std::is_void_v<R>) {
            if constexpr (requires { inner_.WasCanceled(); }) {
                if (inner_.WasCanceled()) return true;
            }
            try {
                inner_.await_resume();
            } catch (const OperationCanceledException&) {
                return true;
            }
            return false;
        } else {
            using V = std::remove_cvref_t<R>;
            if constexpr (requires { inner_.WasCanceled(); }) {
                if (inner_.WasCanceled()) return CancelableResult<V>{true, std::nullopt};
            }
            try {
                return CancelableResult<V>{false, std::optional<V>(inner_.await_resume())};
            } catch (const OperationCanceledException&) {
                return CancelableResult<V>{true, std::nullopt};
            }
        }
    }

  private:
    A inner_;
};

}  // namespace detail
}  // namespace Smeltry
