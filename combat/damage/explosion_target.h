#pragma once

#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/i_explosion_receiver.h"
#include "engine/reflect/type_registry.h"
#include "foundation/scenes/abstract_event_dispatcher_behaviour.h"

namespace Grimhollow::Gameplay::Damage {

// Where a blast reaches an object: it hands a copy of the blast to each receiver it gathered at
// start (by default on its object and below), the last registered first.
class ExplosionTarget final : public Tarsk::Utils::AbstractEventDispatcherBehaviour<IExplosionReceiver> {
    SMELTRY_TYPE(ExplosionTarget, Tarsk::Utils::AbstractEventDispatcherBehaviour<IExplosionReceiver>)

  public:
    static void Describe(Smeltry::TypeBuilder<ExplosionTarget>&) {}

    void ReceiveExplosion(const ExplosionImpactInfo& info);
};

}  // namespace Grimhollow::Gameplay::Damage
