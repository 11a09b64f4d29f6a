/*
 * Exec plays the authored animation on the animator and awaits that task, so a caller that awaits
 * this action goes on once the animator's task completes.
 */
#include "story/actions/npc_cutscene_animation_action.h"

#include "mission/actions/require_field.h"
#include "story/cutscenes/npc_cutscene_animator.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void NpcCutsceneAnimationAction::Describe(Smeltry::TypeBuilder<NpcCutsceneAnimationAction>& t) {
    t.Field("animator", &NpcCutsceneAnimationAction::animator);
    // Read when Exec runs, so a change made before that still counts.
    t.Field("animation", &NpcCutsceneAnimationAction::animation);
}

Smeltry::Task<> NpcCutsceneAnimationAction::Exec(Tarsk::Utils::AsyncActions::ActionContext /*context*/) {
    co_await RequireField(animator.Get(), "animator").PlayAnimation(animation);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
