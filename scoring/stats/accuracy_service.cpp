#include "scoring/stats/accuracy_service.h"

#include "combat/weapons/ammo.h"
#include "engine/reflect/type_registry.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay::Services {

void AccuracyService::Describe(Smeltry::TypeBuilder<AccuracyService>& t) {
    t.Inject("gunBehaviourAccess", &AccuracyService::gunBehaviourAccess);
}

void AccuracyService::HandleDependencyInjectionComplete() {
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get();
    if (AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr) {
        guns->OnAnyGunFired.Add(this, &AccuracyService::HandleAnyGunFired);
    }
}

void AccuracyService::HandleDependenciesDestroyed() {
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get();
    if (AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr) {
        guns->OnAnyGunFired.Remove(this, &AccuracyService::HandleAnyGunFired);
    }
}

void AccuracyService::HandleAnyGunFired(Weapons::Ammo* ammo) {
    // The round's own stop, heard once: the listener goes with it.
    if (ammo != nullptr) ammo->OnStopFlying.Add(this, &AccuracyService::HandleAmmoStoppedFlying);
}

void AccuracyService::HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool isHit) {
    if (ammo != nullptr) ammo->OnStopFlying.Remove(this, &AccuracyService::HandleAmmoStoppedFlying);
    OnHit.Invoke(isHit);
}

}  // namespace Grimhollow::Gameplay::Services
