#pragma once

#include "combat/damage/zombie_damage_info.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;

// An effect a zombie carries while it lives (a burning torch, a dripping wound) stops at its death.
class StopParticleOnZombieDeath final : public Smeltry::Cogwork {
    SMELTRY_TYPE(StopParticleOnZombieDeath, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<StopParticleOnZombieDeath>& t);

    Smeltry::Ref<Smeltry::ParticleSystem> targetParticleSystem;

  protected:
    void Awake() override;

  private:
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ZombieHealth> zombieHealth;
    // The zombie's kill, heard once.
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
