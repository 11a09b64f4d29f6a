#pragma once

#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/online/online_request.h"

namespace Grimhollow::Platform::detail {

// Waits for a request's answer by polling a received flag once per frame, as every call to the
// online service does. The answer is kept beside the callback, so a late answer to a dropped flow
// writes to nothing that is gone.
template <class T>
Smeltry::Task<Smeltry::OnlineMessage<T>> AwaitAnswer(Smeltry::OnlineRequest<T> request) {
    const auto received = std::make_shared<std::optional<Smeltry::OnlineMessage<T>>>();
    request.OnComplete([received](const Smeltry::OnlineMessage<T>& message) { *received = message; });
    const auto isReceived = [received] { return received->has_value(); };
    co_await Smeltry::WaitUntil(isReceived);
    co_return std::move(**received);
}

}  // namespace Grimhollow::Platform::detail
