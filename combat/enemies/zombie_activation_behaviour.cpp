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
    if (ZombieRig* rig = zombieRig.Get()) {
        rig->OnZombieSetActive.Add(this, &ZombieActivationBehaviour::HandleZombieSetActive);
        listeningToSetActive = true;
    }
}

void ZombieActivationBehaviour::OnDestroy() {
    if (listeningToSetActive) {
        if (ZombieRig* rig = zombieRig.Get())
            rig->OnZombieSetActive.Remove(this, &ZombieActivationBehaviour::HandleZombieSetActive);
        listeningToSetActive = false;
    }
    StopListening();
}

void ZombieActivationBehaviour::HandleZombieSetActive() {
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr)
        rig->OnZombieSetActive.Remove(this, &ZombieActivationBehaviour::HandleZombieSetActive);
    listeningToSetActive = false;
    ZombieHealth* health = zombieHealth.Get();
    switch (activationType) {
        case ActivationType::Default:
            if (rig != nullptr) {
                rig->OnZombieActivated.Add(this, &ZombieActivationBehaviour::HandleZombieActivated);
                listeningToActivated = true;
            }
            [[fallthrough]];
        case ActivationType::BulletHit:
            if (health != nullptr) {
                health->OnDamaged.Add(this, &ZombieActivationBehaviour::HandleDamaged);
                listeningToDamaged = true;
            }
            break;
        case ActivationType::BulletFired:
            if (const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get()) {
                if (AbstractPlayerGunBehaviour* guns = access->GunBehaviour()) {
                    guns->OnAnyGunFired.Add(this, &ZombieActivationBehaviour::HandleGunFired);
                    listenedGuns = guns;
                }
            }
            break;
        case ActivationType::None:
            break;
    }
}

void ZombieActivationBehaviour::HandleZombieActivated() {
    StopListening();
    SetTarget();
}

void ZombieActivationBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& /*info*/) {
    StopListening();
    SetTarget();
}

void ZombieActivationBehaviour::HandleGunFired(Weapons::Ammo* /*ammo*/) {
    StopListening();
    SetTarget();
}

void ZombieActivationBehaviour::StopListening() {
    if (AbstractPlayerGunBehaviour* guns = listenedGuns.Get())
        guns->OnAnyGunFired.Remove(this, &ZombieActivationBehaviour::HandleGunFired);
    listenedGuns = nullptr;
    if (listeningToActivated) {
        if (ZombieRig* rig = zombieRig.Get())
            rig->OnZombieActivated.Remove(this, &ZombieActivationBehaviour::HandleZombieActivated);
        listeningToActivated = false;
    }
    if (listeningToDamaged) {
        if (ZombieHealth* health = zombieHealth.Get())
            health->OnDamaged.Remove(this, &ZombieActivationBehaviour::HandleDamaged);
        listeningToDamaged = false;
    }
}

void ZombieActivationBehaviour::SetTarget() {
    ZombieRig* rig = zombieRig.Get();
    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    if (rig == nullptr || access == nullptr) return;
    rig->Data().SetPlayerTarget(access->PlayerTransform());
    OnPlayerTargeted.Invoke();
}

}  // namespace Grimhollow::Gameplay::Enemies
