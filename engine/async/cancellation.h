#pragma once

#include <memory>
#include <vector>

#include "engine/event/event.h"

namespace Smeltry {

class CancellationTokenSource;

// A view of a cancellation source. A default token is never cancelled.
class CancellationToken {
  public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` once when the source is cancelled (at once if it already is). The callback
    // stays registered for as long as the returned subscription lives.
    Subscription Register(std::function<void()> callback) const;

  private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        Event<> onCancel;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class CancellationTokenSource {
  public:
    CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    ~CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    // Cancels once; later calls do nothing. Registered callbacks run in registration order.
    void Cancel();

    // A source cancelled when any of the given tokens is, or when cancelled itself.
    static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(
        const std::vector<CancellationToken>& tokens);

  private:
    // The one place a state turns cancelled and its callbacks run, for a source and for the links
    // of a linked source alike.
    static void CancelState(const std::shared_ptr<CancellationToken::State>& state);

    std::shared_ptr<CancellationToken::State> state_;
    std::vector<Subscription> links_;
};

}  // namespace Smeltry
