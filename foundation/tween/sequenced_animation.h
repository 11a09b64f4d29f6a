#pragma once

#include "foundation/tween/animation_collection.h"

namespace VORN::Tween {

// Plays its children one after another and completes after the last.
class SequencedAnimation final : public AnimationCollection {
  protected:
    void PlayQueuedAnimations() override;
};

}  // namespace VORN::Tween
