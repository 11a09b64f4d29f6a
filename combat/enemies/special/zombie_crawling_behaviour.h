#pragma once

#include <cstdint>

#include "combat/damage/i_damage_dealer.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_part.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/animation/playback_state.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Grimhollow::Gameplay::Animation {
class AnimationMap;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// A zombie that crawls, from the start or once a leg has been shot off: it falls, takes its
// crawling animations and gait, and bleeds into its torso every second of game time until it dies.
// It is the dealer of its own bleeding.
class ZombieCrawlingBehaviour final : public Smeltry::Cogwork,
                                      public ZombiePart,
                                      public Damage::IDamageDealer,
                                      public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(ZombieCrawlingBehaviour, Smeltry::Cogwork)

  public:
    static constexpr float CRAWLING_CALLBACK_NORMALIZED_TIME = 0.3f;
    static constexpr float BLEED_INTERVAL = 1.0f;

    ZombieCrawlingBehaviour();
    static void Describe(Smeltry::TypeBuilder<ZombieCrawlingBehaviour>& t);

    float Damage() const override { return bleedOutDamage; }
    float CriticalDamagePercentage() const override { return 0.0f; }
    float CriticalChancePercentage() const override { return 0.0f; }

    void HandleSceneInitialized() override;

    Smeltry::Ref<ZombieMotor> zombieMotor;
    Smeltry::Ref<Animation::AnimationMap> crawlAnimationMap;
    MovementType movementType;
    bool activeOnStart = false;
    // Without it the legs hold as long as the zombie does, so it never falls.
    bool allowKnockdown = true;
    std::uint32_t layer = 0;
    std::uint32_t animationTypeLeftLeg = 0;
    std::uint32_t animationTypeRightLeg = 0;
    float bleedOutDamage = 0.0f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    ZombieHealth* Health() const;
    void HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info);
    void StartCrawling();
    void StartBleeding();
    void Bleed();

    VORN::Utils::Timer bleedOutTimer;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Smeltry::PlaybackState> fallState;
    // The legs' pools, heard until the zombie crawls.
    Smeltry::Subscriptions depletedSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
