#pragma once

#include <functional>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI {

// The rolling credits; for now they end as soon as they start.
class CreditsAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(CreditsAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CreditsAnimator>&) {}

    void Play(std::function<void()> onCompleteOrCancelled, bool /*canSkip*/) {
        if (onCompleteOrCancelled) onCompleteOrCancelled();
    }
};

}  // namespace Grimhollow::Gameplay::UI
