#pragma once

#include "foundation/tween/abstract_animation.h"

namespace VORN::Tween {

// An instant step: calls its action when played and completes at once, unless the action itself
// aborted or fast-forwarded it.
class FunctionCallAnimation final : public AbstractAnimation {
  public:
    explicit FunctionCallAnimation(Smeltry::Action action);

    bool IsValid() const override { return true; }
    using AbstractAnimation::Play;
    void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {}) override;

  private:
    Smeltry::Action action;
    // The action while it runs, moved out of `action`.
    Smeltry::Action* running = nullptr;
};

}  // namespace VORN::Tween
