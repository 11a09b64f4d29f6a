/*
 * Turns a bullet hit or a blast into a delayed explosion of the object's own ExplosionBehaviour.
 * Both entry points start the same waiting task and differ only in the delay, and the task decides
 * at its end whether the blast still goes off.
 */
#include "combat/damage/explosion_trigger.h"

#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_impact_info.h"
#include "engine/async/async.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Damage {

void ExplosionTrigger::Describe(Smeltry::TypeBuilder<ExplosionTrigger>& t) {
    t.Field("delayFromBullet", &ExplosionTrigger::delayFromBullet);
    t.Field("delayFromExplosion", &ExplosionTrigger::delayFromExplosion);
}

void ExplosionTrigger::Start() {
    explosion = GetComponent<ExplosionBehaviour>();
}

void ExplosionTrigger::HandleBulletHit(Weapons::Bullet* /*bullet*/, const Smeltry::RaycastHit& /*hit*/) {
    // Enabled is read when the hit arrives; the task does not look at it again after the wait.
    if (Enabled()) ExplodeAfter(delayFromBullet).Forget(this);
}

void ExplosionTrigger::ReceiveExplosion(ExplosionImpactInfo /*info*/) {
    if (Enabled()) ExplodeAfter(delayFromExplosion).Forget(this);
}

Smeltry::Task<> ExplosionTrigger::ExplodeAfter(float delay) {
    // The token ends the wait when this component is destroyed, so the code below does not run on
    // a dead object.
    co_await Smeltry::Delay(delay, Smeltry::Clock::Scaled, DestroyCancellationToken());
    ExplosionBehaviour* blast = explosion.Get();
    // Each hit starts its own wait. A bullet at 0 s and a blast at 0.02 s end at 0.05 s and 0.27
    // s, and the later one stops here.
    if (blast == nullptr || exploded) co_return;
    exploded = true;
    blast->Explode();
}

}  // namespace Grimhollow::Gameplay::Damage
