/*
 * Passes a blast on to the calls bound in the scene; the blast's details stop here, as the bound
 * calls are invoked without arguments.
 */
#include "combat/damage/smeltry_event_explosion_receiver.h"

#include "combat/damage/explosion_impact_info.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Damage {

void SmeltryEventExplosionReceiver::Describe(Smeltry::TypeBuilder<SmeltryEventExplosionReceiver>& t) {
    t.Field("onExplosionReceived", &SmeltryEventExplosionReceiver::onExplosionReceived);
}

void SmeltryEventExplosionReceiver::ReceiveExplosion(ExplosionImpactInfo /*info*/) {
    onExplosionReceived.Invoke();
}

}  // namespace Grimhollow::Gameplay::Damage
