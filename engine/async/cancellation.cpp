#include "engine/async/cancellation.h"

#include "engine/runtime/exceptions.h"

namespace Smeltry {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    return state_->onCancel.Add(std::move(callback));
}

CancellationTokenSource::~CancellationTokenSource() = default;

void CancellationTokenSource::Cancel() {
    if (!state_ || state_->cancelled) return;
    state_->cancelled = true;
    // Keep the state alive while callbacks run: one of them may destroy this source.
    auto state = state_;
    state->onCancel.Invoke();
    state->onCancel.Clear();
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    auto linked = std::make_unique<CancellationTokenSource>();
    std::weak_ptr<CancellationToken::State> weak = linked->state_;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            linked->Cancel();
            break;
        }
        auto cancelLinked = [weak] {
            if (auto state = weak.lock()) {
                if (state->cancelled) return;
                state->cancelled = true;
                state->onCancel.Invoke();
                state->onCancel.Clear();
            }
        };
        linked->links_.push_back(token.Register(cancelLinked));
    }
    return linked;
}

}  // namespace Smeltry
