#include "scoring/stats/accuracy_service.h"

#include <utility>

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
        gunSubscriptions.Add(guns->OnAnyGunFired.Subscribe(this, &AccuracyService::HandleAnyGunFired));
    }
}

void AccuracyService::HandleDependenciesDestroyed() {
    gunSubscriptions.Clear();
    watchedRounds.clear();
}

void AccuracyService::HandleAnyGunFired(Weapons::Ammo* ammo) {
    if (ammo == nullptr) return;
    WatchedRound& watched = watchedRounds[ammo];
    // A new round, or a new one at a gone round's address.
    if (watched.round.Get() != ammo) {
        watched = {ammo, 0, ammo->OnStopFlying.Subscribe(this, &AccuracyService::HandleAmmoStoppedFlying)};
    }
    ++watched.unreportedShots;
}

void AccuracyService::HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool isHit) {
    const auto found = watchedRounds.find(ammo);
    if (found == watchedRounds.end()) return;
    // Each shot is reported by the first stop after it; a round fired twice before it stopped
    // reports both at that stop.
    for (int shots = std::exchange(found->second.unreportedShots, 0); shots > 0; --shots) OnHit.Invoke(isHit);
}

}  // namespace Grimhollow::Gameplay::Services
