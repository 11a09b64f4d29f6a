#pragma once

#include "combat/damage/i_explosion_receiver.h"
#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Damage {

class ExplosionBehaviour;

// Sets its blast off a moment after a shot or another blast reaches it, once: 0.05 s after a
// bullet, 0.25 s after a blast, on game time, so a row of barrels goes off one after another.
class ExplosionTrigger final : public Smeltry::Cogwork,
                               public Weapons::IBulletHitReceiver,
                               public IExplosionReceiver {
    SMELTRY_TYPE(ExplosionTrigger, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ExplosionTrigger>& t);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    void ReceiveExplosion(ExplosionImpactInfo info) override;
    bool Exploded() const { return exploded; }

    float delayFromBullet = 0.05f;
    float delayFromExplosion = 0.25f;

  protected:
    void Start() override;

  private:
    Smeltry::Task<> ExplodeAfter(float delay);

    Smeltry::Ref<ExplosionBehaviour> explosion;
    bool exploded = false;
};

}  // namespace Grimhollow::Gameplay::Damage
