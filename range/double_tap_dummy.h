#pragma once

#include <cstdint>
#include <memory>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class ParticleSystem;
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace VORN::Tween {
class SequencedAnimation;
}
namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}
namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}
namespace Grimhollow::Gameplay::Weapons {
class Ammo;
class BulletTarget;
}  // namespace Grimhollow::Gameplay::Weapons

namespace Grimhollow::ShootingRange {

// The tutorial's double-tap target: a head hit expects the very next bullet the player fires, and
// that bullet hitting the head inside the double-tap window is a double tap. The head's glow shows
// the time left.
class DoubleTapDummy : public Smeltry::Cogwork,
                       public Gameplay::Weapons::IBulletHitReceiver,
                       public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(DoubleTapDummy, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DoubleTapDummy>& t);

    DoubleTapDummy();
    ~DoubleTapDummy() override;

    void HandleDependencyInjectionComplete() override;
    void HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    // A head hit by the bullet with this id; the bullet path and tests share it.
    void HandleHeadHit(std::uint32_t bulletId, const Smeltry::RaycastHit& hit);
    void HandleGunFired(Gameplay::Weapons::Ammo* ammo);

    bool IsDoubleTapEnabled() const { return isDoubleTapEnabled; }
    void SetIsDoubleTapEnabled(bool value) { isDoubleTapEnabled = value; }
    std::uint32_t DoubleTapBulletId() const { return doubleTapBulletId; }
    float DoubleTapTimeWindowTimer() const { return doubleTapTimeWindowTimer; }

    Smeltry::Event<> OnDoubleTapSucceeded;

    Smeltry::Ref<Smeltry::ParticleSystem> hitVfx;
    Smeltry::Ref<Smeltry::Renderer> headRenderer;
    Smeltry::Ref<Gameplay::Weapons::BulletTarget> headTarget;
    Smeltry::Ref<Smeltry::Transform> cssSuccessAnimationTransform;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float TimeWindow() const;
    void HandleRoundStopped(Gameplay::Weapons::Ammo* ammo, bool hit);

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    Smeltry::Ref<Gameplay::CoolShots::CoolShotService> coolShotService;
    bool isDoubleTapEnabled = true;
    std::shared_ptr<VORN::Tween::SequencedAnimation> successAnimation;
    std::uint32_t doubleTapBulletId = 0;
    float doubleTapTimeWindowTimer = 0.0f;
    Smeltry::Subscriptions firedSubscriptions;
    Smeltry::Subscriptions roundSubscriptions;
};

}  // namespace Grimhollow::ShootingRange
