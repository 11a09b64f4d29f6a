/*
 * Takes an animator off its automatic advance in Awake and steps it by the player's delta time in
 * each Update.
 */
#include "combat/guns/abstract_player_delta_animator.h"

#include "engine/reflect/type_registry.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {

void AbstractPlayerDeltaAnimator::Describe(Smeltry::TypeBuilder<AbstractPlayerDeltaAnimator>& t) {
    t.Field("animator", &AbstractPlayerDeltaAnimator::animator);
}

void AbstractPlayerDeltaAnimator::Awake() {
    if (Smeltry::Animator* machine = animator.Get()) machine->SetManualAdvance(true);
}

void AbstractPlayerDeltaAnimator::Update() {
    Smeltry::Animator* machine = animator.Get();
    // Stepping by hand would also move a disabled animator, so that state is checked here first.
    if (machine != nullptr && machine->IsActiveAndEnabled())
        machine->Evaluate(TimeService::PlayerDeltaTime());
}

}  // namespace Grimhollow::Gameplay::Weapons
