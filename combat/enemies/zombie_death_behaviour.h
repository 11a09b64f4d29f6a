#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/damage/body_part_type.h"
#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/death_animation.h"
#include "combat/enemies/zombie_part.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class PlayerMovementService;
}

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
}

namespace Grimhollow::Gameplay::Enemies {

class Obstacle;
class ZombieHealth;
class ZombieRig;
class ZombieRootMotionControl;

// What a zombie does once it is dead: its logic stops, it plays the death of the part that was hit,
// lies for a while (cut short when the player moves on), blinks five times and goes. A blast throws
// the body, living or dead, when the zombie has a thrown animation.
class ZombieDeathBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieDeathBehaviour, Smeltry::Cogwork)

  public:
    static constexpr float FLYING_DRAG = 0.3f;
    static constexpr float REMOVE_CORPSE_DELAY = 2.0f;
    static constexpr int TOTAL_FLASHES = 5;
    static constexpr float FLASH_SHOWN_SECONDS = 0.05f;
    static constexpr float FLASH_HIDDEN_SECONDS = 0.04f;

    static void Describe(Smeltry::TypeBuilder<ZombieDeathBehaviour>& t);

    bool IsCorpseDelayRunning() const { return corpseDelayLeft >= 0.0f; }
    bool IsBlinking() const { return flashesLeft > 0; }

    std::uint32_t layer = 0;
    std::vector<DeathAnimation> deathAnimations;
    DeathAnimation baseDeathAnimation;
    float explosionRadiusMultiplier = 2.0f;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HandleKilled(const Damage::ZombieDamageInfo& info);
    static Animation::AnimationGroup* CustomDeathOfCurrentAction(const ZombieRig& rig);
    void HandleExploded(Damage::ExplosionImpactInfo& info);
    void HandlePlayerLeft();
    void FinishCorpseDelay();
    void Throw();

    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<ZombieHealth> zombieHealth;
    Smeltry::Ref<ZombieRootMotionControl> zombieRootMotionControl;
    Smeltry::Ref<Obstacle> obstacle;
    // The kill, heard once; the player's leaving, heard until it finishes a corpse. The blast is
    // heard from the zombie's own health for as long as both live.
    Smeltry::Subscriptions killSubscriptions;
    Smeltry::Subscriptions leftSubscriptions;
    // Negative while no corpse delay runs.
    float corpseDelayLeft = -1.0f;
    int flashesLeft = 0;
    float flashTime = 0.0f;
    bool throwPending = false;
    int blastFrame = 0;
    glm::vec3 blastPosition{0.0f};
    float blastForce = 0.0f;
    float blastRadius = 0.0f;
    float blastLift = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Enemies
