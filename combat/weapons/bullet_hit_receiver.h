#pragma once

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

// Passes every bullet hit on as an event, for code that wants the hits of an object without being
// a receiver itself.
class BulletHitReceiver : public Smeltry::Cogwork, public IBulletHitReceiver {
    SMELTRY_TYPE(BulletHitReceiver, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletHitReceiver>&) {}

    void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) override {
        OnBulletHit.Invoke(bullet, hit);
    }

    Smeltry::Event<Bullet*, const Smeltry::RaycastHit&> OnBulletHit;
};

}  // namespace Grimhollow::Gameplay::Weapons
