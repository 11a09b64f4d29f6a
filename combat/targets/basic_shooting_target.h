#pragma once

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Tutorial {
class HintArrowAnimator;
}

namespace Grimhollow::Gameplay::Targets {

// A breakable target for the tutorial's shooting steps: it counts hits, breaks on the last one it
// needs and ignores every bullet after that.
class BasicShootingTarget : public Smeltry::Cogwork, public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(BasicShootingTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BasicShootingTarget>& t);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    // Points the tutorial's arrow at the target while it still stands.
    void ShowHintArrow();
    void SetCollision(bool enable);
    bool IsBroken() const { return totalHits >= hitsRequired; }

    Smeltry::Ref<Smeltry::ParticleSystem> hitVfx;
    Smeltry::Ref<Smeltry::Trellin> beforeHit;
    Smeltry::Ref<Smeltry::Trellin> afterHit;
    Smeltry::Ref<Smeltry::Collider> hitCollider;
    Smeltry::Ref<Smeltry::Rigidbody> targetRigidbody;
    Smeltry::Ref<::Grimhollow::Tutorial::HintArrowAnimator> hintArrow;
    int hitsRequired = 1;
    Utils::VellumDropdowns::WiseEvent breakSfx;
    int totalHits = 0;

    Smeltry::Event<> OnDestroyed;

  private:
    void Break(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit);
};

}  // namespace Grimhollow::Gameplay::Targets
