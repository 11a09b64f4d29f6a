#pragma once

#include <cstdint>
#include "combat/enemies/zombie_part.h"
#include "engine/reflect/type_registry.h"

#include "combat/damage/zombie_damage_info.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class AbstractPlayerGunBehaviour;
class IPlayerTransformAccessService;
class IPlayerGunBehaviourAccessService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Weapons {
class Ammo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

enum class ActivationType : std::int32_t { Default = 0, None = 1, BulletHit = 2, BulletFired = 3 };

// When a zombie takes the player as its target: on activation or the first hit (whichever comes
// first), on the first hit only, on the player's first shot, or never by itself. Armed once, on
// the zombie's first entrance.
class ZombieActivationBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieActivationBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieActivationBehaviour>& t);

    ActivationType GetActivationType() const { return activationType; }

    Smeltry::Event<> OnPlayerTargeted;

    Smeltry::Ref<ZombieHealth> zombieHealth;
    ActivationType activationType = ActivationType::Default;

  protected:
    void Awake() override;

  private:
    void HandleZombieSetActive();
    void HandleZombieActivated();
    void HandleDamaged(const Damage::ZombieDamageInfo& info);
    void HandleGunFired(Weapons::Ammo* ammo);
    void SetTarget();

    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    Smeltry::Ref<ZombieRig> zombieRig;
    // The rig's activation, heard once; then what wakes the zombie (its rig's call, a hit, a shot)
    // until the first of them does.
    Smeltry::Subscriptions setActiveSubscriptions;
    Smeltry::Subscriptions triggerSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
