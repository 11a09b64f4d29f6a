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

namespace {

// More than the rounds of the guns a player carries at once.
constexpr std::size_t kWatchedRoundsRoom = 64;

}  // namespace

void AccuracyService::HandleDependencyInjectionComplete() {
    watchedRounds.reserve(kWatchedRoundsRoom);
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get();
    if (AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr) {
        gunSubscriptions.Add(guns->OnAnyGunFired.Subscribe(this, &AccuracyService::HandleAnyGunFired));
    }
}

void AccuracyService::HandleDependenciesDestroyed() {
    gunSubscriptions.Clear();
    watchedRounds.clear();
}

AccuracyService::WatchedRound* AccuracyService::Watched(const Weapons::Ammo* ammo) {
    for (WatchedRound& watched : watchedRounds) {
        if (watched.round.Get() == ammo) return &watched;
    }
    return nullptr;
}

void AccuracyService::HandleAnyGunFired(Weapons::Ammo* ammo) {
    if (ammo == nullptr) return;
    WatchedRound* watched = Watched(ammo);
    if (watched == nullptr) {
        // A new round, perhaps at a gone round's address: it takes a gone round's place if any.
        watched = Watched(nullptr);
        if (watched == nullptr) watched = &watchedRounds.emplace_back();
        *watched = {ammo, 0, ammo->OnStopFlying.Subscribe(this, &AccuracyService::HandleAmmoStoppedFlying)};
    }
    ++watched->unreportedShots;
}

void AccuracyService::HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool isHit) {
    WatchedRound* watched = Watched(ammo);
    if (watched == nullptr) return;
    // Each shot is reported by the first stop after it; a round fired twice before it stopped
    // reports both at that stop.
    for (int shots = std::exchange(watched->unreportedShots, 0); shots > 0; --shots) OnHit.Invoke(isHit);
}

}  // namespace Grimhollow::Gameplay::Services
