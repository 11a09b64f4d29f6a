#pragma once

#include <cstdint>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "foundation/scenes/abstract_event_dispatcher_behaviour.h"

namespace Grimhollow::Gameplay::Weapons {

// What a bullet touches when it hits something that matters: it tells its receivers and costs the
// bullet its stopping power, or stops it outright.
class BulletTarget : public Tarsk::Utils::AbstractEventDispatcherBehaviour<IBulletHitReceiver> {
    SMELTRY_TYPE(BulletTarget, Tarsk::Utils::AbstractEventDispatcherBehaviour<IBulletHitReceiver>)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletTarget>& t);

    bool IsImpenetrable() const { return isImpenetrable; }
    void SetIsImpenetrable(bool value) { isImpenetrable = value; }
    float StoppingPower() const { return stoppingPower; }
    void SetStoppingPower(float value) { stoppingPower = value; }

    // Tells every receiver, the last registered first, once per bullet: several colliders under
    // one body share a target, and one bullet passing them all is one hit.
    void NotifyBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit);

  private:
    bool isImpenetrable = false;
    float stoppingPower = 0.0f;
    std::uint32_t lastBulletID = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
