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

void AccuracyService::HandleAnyGunFired(Weapons::Ammo*) {
    ++roundsInFlight;
}

void AccuracyService::HandleAmmoStoppedFlying(Weapons::Ammo*, bool isHit) {
    // One report per fired round: a stop of a round never seen fired is not the player's.
    if (roundsInFlight <= 0) return;
    --roundsInFlight;
    OnHit.Invoke(isHit);
}

}  // namespace Grimhollow::Gameplay::Services
