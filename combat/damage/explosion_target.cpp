/*
 * Passes a blast on to the registered receivers, skipping those that no longer exist.
 */
#include "combat/damage/explosion_target.h"

namespace Grimhollow::Gameplay::Damage {

void ExplosionTarget::ReceiveExplosion(const ExplosionImpactInfo& info) {
    for (std::size_t i = receivers.size(); i-- > 0;) {
        // A receiver may shrink the list while it is being called, so the index is checked again
        // before each use.
        if (i >= receivers.size()) continue;
        if (IExplosionReceiver* receiver = receivers[i].Get()) receiver->ReceiveExplosion(info);
    }
}

}  // namespace Grimhollow::Gameplay::Damage
