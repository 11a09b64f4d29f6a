#pragma once

#include <memory>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class ParticleSystem;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::ShootingRange {

// A floating object that rises, spins and bobs, and vanishes in a burst at its first hit once risen.
class ShootingRangeTacticalRetreatTarget : public Smeltry::Cogwork,
                                           public Gameplay::Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(ShootingRangeTacticalRetreatTarget, Smeltry::Cogwork)

  public:
    static constexpr float ROTATION_TIME = 8.0f;
    static constexpr float FLOAT_UP_TIME = 1.5f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangeTacticalRetreatTarget>& t);

    ShootingRangeTacticalRetreatTarget();
    ~ShootingRangeTacticalRetreatTarget() override;

    // Bound in scene data: the object rises again and is shootable once up.
    void Init();
    void HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    void DisableTarget();
    bool IsShootable() const { return isShootable; }

    Smeltry::Event<> OnBulletHit;

    Smeltry::Ref<Smeltry::ParticleSystem> onHitParticleSystem;
    Smeltry::Ref<Smeltry::Trellin> tacticalRetreatObject;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void AbortAnimations();

    std::shared_ptr<VORN::Tween::AnimationCollection> floatUpAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> idleFloatAnimation;
    bool isShootable = false;
};

}  // namespace Grimhollow::ShootingRange
