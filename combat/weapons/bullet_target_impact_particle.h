#pragma once

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "combat/weapons/once_per_detonation.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

class ImpactFeedbackService;

// A burst of blood where a bullet strikes the target, once per shot: the pellets of one shell that
// hit the same target make one burst. Nothing while blood is off in the options.
class BulletTargetImpactParticle : public Smeltry::Cogwork, public IBulletHitReceiver {
    SMELTRY_TYPE(BulletTargetImpactParticle, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BulletTargetImpactParticle>& t);

    void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) override;

  private:
    Smeltry::Ref<ImpactFeedbackService> impactFeedbackService;
    // Rounds are pooled and relaunched under new ids, so the id is kept as it was at the hit.
    OncePerDetonation bursts;
};

}  // namespace Grimhollow::Gameplay::Weapons
