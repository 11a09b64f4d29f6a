#pragma once

#include <utility>

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::UI {

class CreditsAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(CreditsAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CreditsAnimator>&) {}

    void Play(Smeltry::Action onCompleteOrCancelled, bool canSkip) {
        (void)canSkip;
        if (onCompleteOrCancelled) onCompleteOrCancelled();
    }
};

}  // namespace Grimhollow::Gameplay::UI
