#pragma once

#include "combat/damage/i_explosion_receiver.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/event_list.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Damage {

// Lets a scene react to a blast without code: the calls bound in `onExplosionReceived` are made
// each time a blast reaches the object's explosion target.
class SmeltryEventExplosionReceiver final : public Smeltry::Cogwork, public IExplosionReceiver {
    SMELTRY_TYPE(SmeltryEventExplosionReceiver, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SmeltryEventExplosionReceiver>& t);

    void ReceiveExplosion(ExplosionImpactInfo info) override;

    Smeltry::EventList onExplosionReceived;
};

}  // namespace Grimhollow::Gameplay::Damage
