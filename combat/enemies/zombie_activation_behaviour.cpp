/*
 * Decides when the zombie's data gets the player as its target. Awake waits for the rig to be set
 * active; that event arms the triggers chosen by the activation type, and the first trigger to
 * fire disarms the rest and calls SetTarget. Nothing arms them a second time, so the choice is
 * made once for each component.
 */
#include "combat/enemies/zombie_activation_behaviour.h"

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieActivationBehaviour::Describe(Smeltry::TypeBuilder<ZombieActivationBehaviour>& t) {
    t.Inject("playerTransformAccessService", &ZombieActivationBehaviour::playerTransformAccessService);
    t.Inject("gunBehaviourAccess", &ZombieActivationBehaviour::gunBehaviourAccess);
    t.Field("zombieHealth", &ZombieActivationBehaviour::zombieHealth);
    t.Field("activationType", &ZombieActivationBehaviour::activationType);
}

void ZombieActivationBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    if (ZombieRig* rig = zombieRig.Get())
        setActiveSubscriptions.Add(
            rig->OnZombieSetActive.Subscribe(this, &ZombieActivationBehaviour::HandleZombieSetActive));
}

void ZombieActivationBehaviour::HandleZombieSetActive() {
    ZombieRig* rig = zombieRig.Get();
    // Cleared before arming, so a later entrance of the same zombie does not add the triggers
    // again.
    setActiveSubscriptions.Clear();
    ZombieHealth* health = zombieHealth.Get();
    switch (activationType) {
        case ActivationType::Default:
            if (rig != nullptr)
                triggerSubscriptions.Add(rig->OnZombieActivated.Subscribe(
                    this, &ZombieActivationBehaviour::HandleZombieActivated));
            // Default listens for damage as well: whichever of activation and damage comes first
            // sets the target.
            [[fallthrough]];
        case ActivationType::BulletHit:
            if (health != nullptr)
                triggerSubscriptions.Add(
                    health->OnDamaged.Subscribe(this, &ZombieActivationBehaviour::HandleDamaged));
            break;
        case ActivationType::BulletFired:
            // The player's guns are looked up at this moment. If the service or the guns are
            // absent, no trigger is armed.
            if (const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get()) {
                if (AbstractPlayerGunBehaviour* guns = access->GunBehaviour())
                    triggerSubscriptions.Add(
                        guns->OnAnyGunFired.Subscribe(this, &ZombieActivationBehaviour::HandleGunFired));
            }
            break;
        case ActivationType::None:
            break;
    }
}

void ZombieActivationBehaviour::HandleZombieActivated() {
    // Drops the damage trigger too, so a hit after activation does not set the target and raise
    // OnPlayerTargeted again.
    triggerSubscriptions.Clear();
    SetTarget();
}

void ZombieActivationBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& /*info*/) {
    triggerSubscriptions.Clear();
    SetTarget();
}

void ZombieActivationBehaviour::HandleGunFired(Weapons::Ammo* /*ammo*/) {
    triggerSubscriptions.Clear();
    SetTarget();
}

void ZombieActivationBehaviour::SetTarget() {
    ZombieRig* rig = zombieRig.Get();
    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    // Without a rig or a player transform service the target stays as it was and OnPlayerTargeted
    // is not raised.
    if (rig == nullptr || access == nullptr) return;
    rig->Data().SetPlayerTarget(access->PlayerTransform());
    OnPlayerTargeted.Invoke();
}

}  // namespace Grimhollow::Gameplay::Enemies
