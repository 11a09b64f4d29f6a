#pragma once

#include <algorithm>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "mission/actions/npc_cutscene_animation_action.h"

namespace Grimhollow::Cutscene {

// A character of a cutscene, acting out one step of its part at a time.
class NpcCutsceneAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcCutsceneAnimator, Smeltry::Cogwork)

  public:
    using NpcAnimation = Gameplay::NavNodes::Actions::NpcCutsceneAnimationAction::NpcAnimation;

    static void Describe(Smeltry::TypeBuilder<NpcCutsceneAnimator>&) {}

    // Completes after the longer of the step's length and its line's delay.
    Smeltry::Task<> PlayAnimation(NpcAnimation animation) {
        co_await Smeltry::Delay(std::max(animation.TotalDuration(), animation.AudioDelay()),
                                Smeltry::Clock::Scaled, DestroyCancellationToken());
    }
};

}  // namespace Grimhollow::Cutscene
