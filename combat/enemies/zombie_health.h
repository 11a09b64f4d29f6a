#pragma once

#include <vector>

#include "combat/damage/health_pool.h"
#include "combat/damage/zombie_damage_info.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/object/ref.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A zombie's health: its pools of body parts and the core health, kept in the rig's data, that
// decides life and death. For now it knows only the core health and the forced kill; bullets, blasts
// and the perks' adjustments come with the weapons room.
class ZombieHealth : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieHealth, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieHealth>& t);

    float MaxHealth() const { return maxHealth; }
    // The core health (the rig's data); 0 before the rig has attached.
    float CurrentHealth() const;
    Enemies::ZombieRig* ZombieRig() const { return zombieRig.Get(); }
    const std::vector<Damage::HealthPool>& HealthPools() const { return healthPools; }

    // Called once when the zombie's logic attaches to its rig: the core health starts full.
    void Initialize(Enemies::ZombieRig* rig);
    // Kills at once, as a fatal pool emptying would, with a torso record that has no source. Does
    // nothing before the rig has attached.
    void ForceKill();

    void HandleDependencyInjectionComplete() override {}

    Smeltry::Event<Damage::ZombieDamageInfo&> OnDamaged;
    Smeltry::Event<Damage::ZombieDamageInfo&> OnHealthPoolDepleted;
    // Raised once, when the zombie dies.
    Smeltry::Event<Damage::ZombieDamageInfo&> OnKilled;

    float maxHealth = 100.0f;
    float hardModeNonCriticalDamageMultiplier = 0.5f;
    std::vector<Damage::HealthPool> healthPools;

  private:
    const Damage::BodyPart* FindBodyPart(Damage::BodyPartType type) const;

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<Enemies::ZombieRig> zombieRig;
};

}  // namespace Grimhollow::Gameplay::Enemies
