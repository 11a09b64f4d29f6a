#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/shared_task.h"
#include "engine/async/task_completion_source.h"
#include "engine/online/online_types.h"

namespace Smeltry {

namespace detail {

template <class T>
struct PendingAnswer {
    std::optional<OnlineMessage<T>> answer;
    std::vector<std::function<void(const OnlineMessage<T>&)>> callbacks;
    TaskCompletionSource<OnlineMessage<T>> source;
};

}  // namespace detail

// A request in flight. Its answer arrives on a later frame, in the input phase: callbacks run
// then (in the order added), and flows awaiting Task() resume in that frame's update pass. An
// error answer is an answer too; nothing is thrown at the caller.
template <class T>
class OnlineRequest {
  public:
    explicit OnlineRequest(std::shared_ptr<detail::PendingAnswer<T>> pending)
        : pending_(std::move(pending)) {}

    // Runs `callback` with the answer; at once when the answer is already in.
    const OnlineRequest& OnComplete(std::function<void(const OnlineMessage<T>&)> callback) const {
        if (pending_->answer) {
            callback(*pending_->answer);
        } else {
            pending_->callbacks.push_back(std::move(callback));
        }
        return *this;
    }
    SharedTask<OnlineMessage<T>> Task() const { return pending_->source.Task(); }
    bool IsAnswered() const { return pending_->answer.has_value(); }

  private:
    std::shared_ptr<detail::PendingAnswer<T>> pending_;
};

}  // namespace Smeltry
