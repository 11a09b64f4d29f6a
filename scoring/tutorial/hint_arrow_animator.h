#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Tutorial {

// The tutorial's arrow that points at something to shoot: shown while it plays, hidden once stopped.
class HintArrowAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(HintArrowAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HintArrowAnimator>&) {}

    void Play() {
        isPlaying = true;
        GetTrellin()->SetActive(true);
    }
    void Stop() {
        isPlaying = false;
        GetTrellin()->SetActive(false);
    }
    bool IsPlaying() const { return isPlaying; }

  private:
    bool isPlaying = false;
};

}  // namespace Grimhollow::Gameplay::Tutorial
