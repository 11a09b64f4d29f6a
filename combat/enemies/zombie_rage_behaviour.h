#pragma once

#include <cstdint>
#include <memory>

#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_part.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"

namespace Grimhollow::Gameplay::Animation {
class AnimationMap;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// Enrages a zombie, once and for good: its glow fades in, it takes its enraged animation map and
// gait, its rage effect plays and cool shots slow it less.
class ZombieRageBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieRageBehaviour, Smeltry::Cogwork)

  public:
    static constexpr const char* RAGE_TOGGLE_SHADER_ID = "_BuffToggle";
    static constexpr float BUFF_SHADER_DURATION = 0.5f;

    ZombieRageBehaviour();
    ~ZombieRageBehaviour() override;
    static void Describe(Smeltry::TypeBuilder<ZombieRageBehaviour>& t);

    // Enrages the zombie when it is neither enraged nor dead and its rig can play the rage
    // animation.
    void TryRage();
    void ActivateRageEffect();

    bool IsEnraged() const { return isEnraged; }
    bool IsDead() const { return isDead; }

    Smeltry::Ref<ZombieMotor> zombieMotor;
    Smeltry::Ref<ZombieHealth> zombieHealth;
    Smeltry::Ref<Animation::AnimationMap> rageAnimationMap;
    Smeltry::Ref<Smeltry::ParticleSystem> rageParticle;
    MovementType movementType;
    std::uint32_t rageLayer = 0;
    std::uint32_t rageAnimationID = 0;
    float rageCssEfficiencyMultiplier = 0.5f;
    bool startsRaging = false;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void HandleZombieKilled(const Damage::ZombieDamageInfo& info);
    void WriteGlow(float value);

    Smeltry::Ref<ZombieRig> zombieRig;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> buffShaderAnimation;
    bool isEnraged = false;
    bool isDead = false;
    // The kill, heard from the rage on until it comes.
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
