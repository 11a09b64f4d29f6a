#pragma once

#include "foundation/tween/animation_collection.h"

namespace VORN::Tween {

// Starts all its children together and completes once each of them has.
class ParalleledAnimation final : public AnimationCollection {
  protected:
    void PlayQueuedAnimations() override;
    // While playing, every child still running is forwarded, wherever it stands in the list.
    bool FastForwardChildren() override;

  private:
    void OnChildCompleted();
    void CheckCompletion();
    void Complete();

    bool completionNotified = false;
};

}  // namespace VORN::Tween
