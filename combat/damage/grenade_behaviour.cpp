/*
 * Runs a grenade from the first grab to its explosion. Start switches the explosion trigger off
 * and a release switches it on, while the first grab starts the fuse timer, which then runs on
 * through later grabs and releases. When the timer ends, the grenade leaves the hand and its blast
 * is set off directly, without the trigger.
 */
#include "combat/damage/grenade_behaviour.h"

#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_trigger.h"
#include "engine/reflect/type_registry.h"
#include "foundation/update/timer.h"
#include "mission/player/gameplay_hand.h"

namespace Grimhollow::Gameplay::Damage {

void GrenadeBehaviour::Describe(Smeltry::TypeBuilder<GrenadeBehaviour>& t) {
    t.Field("explosionBehaviour", &GrenadeBehaviour::explosionBehaviour);
    t.Field("explosionTrigger", &GrenadeBehaviour::explosionTrigger);
    t.Field("fuseDuration", &GrenadeBehaviour::fuseDuration);
}

// Constructor and destructor are defined here because the header only declares Timer, and the
// unique_ptr needs the full type to delete it.
GrenadeBehaviour::GrenadeBehaviour() = default;
GrenadeBehaviour::~GrenadeBehaviour() = default;

void GrenadeBehaviour::Start() {
    // Lying about or in the hand it shrugs off shots and blasts.
    if (ExplosionTrigger* trigger = explosionTrigger.Get()) trigger->SetEnabled(false);
}

void GrenadeBehaviour::OnDestroy() {
    // The timer's callback holds a plain `this`, so it must be stopped before the grenade is gone.
    if (fuseTimer != nullptr) fuseTimer->Stop();
    fuseTimer.reset();
}

void GrenadeBehaviour::OnItemGrabbed(GameplayHand* hand) {
    AbstractThrowableBehaviour::OnItemGrabbed(hand);
    // The timer is kept once it is made, so its presence marks a lit fuse and a second grab leaves
    // the remaining time alone.
    if (fuseTimer != nullptr) return;
    fuseTimer = std::make_unique<VORN::Utils::Timer>(fuseDuration);
    fuseTimer->Start([this] { HandleFuseExpired(); });
}

void GrenadeBehaviour::OnItemReleased(GameplayHand* hand) {
    AbstractThrowableBehaviour::OnItemReleased(hand);
    if (ExplosionTrigger* trigger = explosionTrigger.Get()) trigger->SetEnabled(true);
}

void GrenadeBehaviour::HandleFuseExpired() {
    // The hand lets go first, while the grenade still exists, because Explode destroys the object
    // the blast sits on.
    if (GameplayHand* hand = CurrentHand()) hand->Release();
    if (ExplosionBehaviour* blast = explosionBehaviour.Get()) blast->Explode();
}

}  // namespace Grimhollow::Gameplay::Damage
