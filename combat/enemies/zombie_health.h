#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "combat/damage/body_part_type.h"
#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/health_pool.h"
#include "combat/damage/i_explosion_receiver.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/weapons/once_per_detonation.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Damage {
class IDamageDealer;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A zombie's health: pools that hits wear down, each passing a share of its damage on to the core
// health (kept in the rig's data) that decides life and death. A fatal pool emptied kills at once;
// blasts reach the core directly.
class ZombieHealth : public Smeltry::Cogwork,
                     public Damage::IExplosionReceiver,
                     public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieHealth, Smeltry::Cogwork)

  public:
    static constexpr float SMALL_GUY_HEALTH_MODIFIER = 0.5f;

    static void Describe(Smeltry::TypeBuilder<ZombieHealth>& t);

    float MaxHealth() const { return maxHealth; }
    // The core health (the rig's data); 0 before the rig has attached.
    float CurrentHealth() const;
    Enemies::ZombieRig* ZombieRig() const { return zombieRig.Get(); }
    const std::vector<Damage::HealthPool>& HealthPools() const { return healthPools; }
    // The part and the pool of a type; KeyNotFoundException for a type the zombie lacks.
    Damage::BodyPart& BodyPartLookUp(Damage::BodyPartType type);
    Damage::HealthPool& HealthPoolLookUp(Damage::BodyPartType type);

    // Called once when the zombie's logic attaches to its rig: the core and the pools start full.
    void Initialize(Enemies::ZombieRig* rig);
    // Damage without a bullet on the pool of `type`.
    void TakeDamage(Damage::BodyPartType type, const Damage::IDamageDealer& dealer);
    // Kills at once, as a fatal pool emptying would, with a torso record that has no source. Does
    // nothing before the rig has attached.
    void ForceKill();
    // A blast goes straight to the core: no pool, transfer, critical roll or hard mode.
    void ReceiveExplosion(Damage::ExplosionImpactInfo info) override;

    // The loadout's perks, applied once both the rig and the injection are there.
    void HandleDependencyInjectionComplete() override;

    // The hit's record is complete when these are raised: listeners read it.
    Smeltry::Event<const Damage::ZombieDamageInfo&> OnDamaged;
    Smeltry::Event<const Damage::ZombieDamageInfo&> OnHealthPoolDepleted;
    // Raised once, when the zombie dies.
    Smeltry::Event<const Damage::ZombieDamageInfo&> OnKilled;
    // After a blast has been applied, also to a corpse.
    Smeltry::Event<Damage::ExplosionImpactInfo&> OnExploded;
    // Once the rig has attached and the pools are full (perks applied when injected already).
    Smeltry::Event<> OnInitialized;

    float maxHealth = 100.0f;
    float hardModeNonCriticalDamageMultiplier = 0.5f;
    std::vector<Damage::HealthPool> healthPools;

  protected:
    void Awake() override;

  private:
    void BuildLookUps();
    void ApplyPerks();
    void HandlePoolDamaged(Damage::ZombieDamageInfo& info);
    void HandlePoolDepleted(Damage::ZombieDamageInfo& info);
    void HandleFatalPoolDepleted(Damage::ZombieDamageInfo& info);

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<Enemies::ZombieRig> zombieRig;
    std::map<Damage::BodyPartType, Damage::BodyPart*> bodyPartLookUp;
    std::map<Damage::BodyPartType, Damage::HealthPool*> healthPoolLookUp;
    // The detonation of the hit that killed the zombie, whose other pellets still show.
    Weapons::OncePerDetonation killingShot;
    bool injected = false;
    bool perksApplied = false;
    // The pools as the last initialisation found them, heard once each.
    Smeltry::Subscriptions poolSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
