/*
 * Declares an awaitable action that pairs an animator with the one animation it should play. Both
 * are public fields set from outside; neither is injected.
 */
#pragma once

#include <cstdint>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "foundation/actions/i_action.h"
#include "story/cutscenes/npc_cutscene_animator.h"

namespace Grimhollow::Cutscene {
class NpcCutsceneAnimator;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// One step of a cutscene character's part, awaited.
class NpcCutsceneAnimationAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(NpcCutsceneAnimationAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcCutsceneAnimationAction>& t);
    // The context comes by value, so a coroutine that suspends owns its copy and does not depend
    // on the caller's.
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<Cutscene::NpcCutsceneAnimator> animator;
    // Stored by value, which needs the full type and so the animator's header above.
    Cutscene::NpcAnimation animation;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
