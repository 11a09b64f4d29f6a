/*
 * Carries a cancel request from a source to the callbacks registered on its tokens, through one
 * state object they share. Cancel and the links of a linked source both end in CancelState, which
 * sets the flag once and then runs the callbacks.
 */
#include "engine/async/cancellation.h"

#include "engine/object/exceptions.h"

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
    CancelState(state_);
}

void CancellationTokenSource::CancelState(const std::shared_ptr<CancellationToken::State>& state) {
    if (!state || state->cancelled) return;
    // Set before the callbacks run, so that one which calls Cancel again returns at the check
    // above and does not start them a second time.
    state->cancelled = true;
    // Hold the state while callbacks run: one of them may destroy the source that owns it.
    const std::shared_ptr<CancellationToken::State> keep = state;
    keep->onCancel.Invoke();
    keep->onCancel.Clear();
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    auto linked = std::make_unique<CancellationTokenSource>();
    // Weak, so that a parent's callback does not keep the linked state alive; once that is gone,
    // lock() gives null and CancelState returns.
    std::weak_ptr<CancellationToken::State> weak = linked->state_;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            linked->Cancel();
            break;
        }
        linked->links_.push_back(token.Register([weak] { CancelState(weak.lock()); }));
    }
    return linked;
}

}  // namespace Smeltry
