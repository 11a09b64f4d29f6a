#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/damage/body_part_type.h"
#include "combat/damage/i_explosion_receiver.h"
#include "combat/enemies/zombie_sockets.h"
#include "combat/weapons/i_bullet_hit_receiver.h"
#include "combat/weapons/once_per_detonation.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class PlayerMovementService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Enemies {

// One thing a thrower holds and throws: it flies on an arc to where the player's head was at the
// throw, breaks into pieces when it arrives or is shot or caught in a blast, and reports exactly
// one result.
class ZombieProjectile final : public Smeltry::Cogwork,
                               public ISocketableObject,
                               public Weapons::IBulletHitReceiver,
                               public Damage::IExplosionReceiver {
    SMELTRY_TYPE(ZombieProjectile, Smeltry::Cogwork)

  public:
    enum class ProjectileResult : std::int32_t {
        MissedTarget = 0,
        HitTarget = 1,
        FlightIntercepted = 2,
        DestroyedBeforeLaunch = 3
    };

    static constexpr const char* BULLET_IMPACT_SOUND = "PLAY_IMPACT_BULLET";

    static void Describe(Smeltry::TypeBuilder<ZombieProjectile>& t);

    Damage::BodyPartType ThrowingHand() const { return throwingHand; }
    float Delay() const { return delay; }
    bool IsFlying() const { return isFlying; }
    bool IsDone() const { return isDone; }
    float FlightTime() const { return flightTime; }

    // Shows it in the hand and starts watching the player move on.
    void Init();
    // Off to where the headset is now. Ignored while flying or done.
    void Launch();
    void AttachToSocket(ZombieSocket* socket) override;
    // The holding arm lost its pool: it bursts in the hand.
    void RemoveFromSocket(const glm::vec3& direction) override;
    // Puts it in the given hand's socket, at the socket's own pose.
    void HandleThrowingHandChanged(Damage::BodyPartType bodyPart);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    void ReceiveExplosion(Damage::ExplosionImpactInfo info) override;

    Smeltry::Event<ProjectileResult> OnProjectileCompleted;

    Damage::BodyPartType throwingHand = Damage::BodyPartType::RightArm;
    // Seconds on the zombie's clock in the hand before the throw.
    float delay = 3.0f;
    float parabolicHeight = 1.0f;
    float flightSpeed = 6.0f;
    // Degrees a second.
    float rotationSpeed = 90.0f;
    float cssDangerPercentage = 0.85f;
    Smeltry::Ref<Smeltry::Collider> beforeHitCollider;
    Smeltry::Ref<Smeltry::Renderer> beforeHitObjectRenderer;
    std::vector<Smeltry::Ref<Smeltry::Rigidbody>> rigidbodyParts;
    Utils::VellumDropdowns::WiseSwitch materialSwitch;
    std::vector<Damage::BodyPartType> bodyPartThrowingPoints{Damage::BodyPartType::RightArm,
                                                             Damage::BodyPartType::LeftArm};

  protected:
    void Update() override;

  private:
    void Break(const glm::vec3& force);
    void Complete(ProjectileResult result);
    void HandlePlayerMoved();

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<PlayerMovementService> playerMovementService;
    glm::vec3 startingPosition{0.0f};
    glm::vec3 targetPosition{0.0f};
    glm::vec3 previousPosition{0.0f};
    glm::vec3 rotationAxis{1.0f, 0.0f, 0.0f};
    bool cssDangerComplete = false;
    bool isFlying = false;
    bool isDone = false;
    float flightTime = 0.0f;
    float elapsedTime = 0.0f;
    Weapons::OncePerDetonation bulletHits;
    // The player's moves, heard from the throw until one of them ends the flight.
    Smeltry::Subscriptions playerSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
