#pragma once

#include <cstdint>
#include <deque>

#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/zombie_part.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class PlayerStunService;
}

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombiePushbackBehaviour;
class ZombieRig;
class ZombieSockets;

// The thrower: it takes its projectiles into its hand one after another, in the order they hang
// under it, throws each after its delay at the player's head, and answers each one's result: a
// stunned player, an intercept cool shot, or a stagger of its own when it burst in its hand.
class ZombieThrowingBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieThrowingBehaviour, Smeltry::Cogwork)

  public:
    using ProjectileResult = ZombieProjectile::ProjectileResult;

    static void Describe(Smeltry::TypeBuilder<ZombieThrowingBehaviour>& t);

    ZombieProjectile* CurrentProjectile() const { return currentProjectile.Get(); }
    bool IsThrowing() const { return isThrowing; }
    std::size_t PreparedProjectiles() const { return preparedProjectiles.size(); }

    // After the thrower has answered a result.
    Smeltry::Event<ProjectileResult> OnAnyThrowingCompleted;

    Smeltry::Ref<ZombiePushbackBehaviour> zombiePushbackBehaviour;
    std::uint32_t layer = 0;
    std::uint32_t animationTypeLeft = 0;
    std::uint32_t animationTypeRight = 0;

  protected:
    // Set up at creation, so an encounter that activates the zombie as it brings it on is heard.
    void Awake() override;
    void Update() override;

  private:
    void HandleZombieActivated();
    void TakeNextProjectile();
    void HandleThrowCallback(const Animation::AnimationEvent& event);
    void HandleProjectileCompleted(ProjectileResult result);

    Smeltry::Ref<PlayerStunService> playerStunService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<ZombieProjectile> currentProjectile;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<ZombieSockets> zombieSockets;
    bool isThrowing = false;
    float elapsedTime = 0.0f;
    std::deque<Smeltry::Ref<ZombieProjectile>> preparedProjectiles;
    // The rig's activation, heard once; then each projectile in hand until it is done.
    Smeltry::Subscriptions activationSubscriptions;
    Smeltry::Subscriptions projectileSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
