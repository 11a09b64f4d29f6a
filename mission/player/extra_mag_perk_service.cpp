/*
 * Applies the ExtraMag perk in a single pass when dependency injection completes, going from the
 * loadout through the gun behaviour to the reloaders of the primary and secondary guns.
 */
#include "mission/player/extra_mag_perk_service.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay {

void ExtraMagPerkService::Describe(Smeltry::TypeBuilder<ExtraMagPerkService>& t) {
    t.Inject("loadoutService", &ExtraMagPerkService::loadoutService);
    t.Inject("playerGunBehaviourAccessService", &ExtraMagPerkService::playerGunBehaviourAccessService);
}

void ExtraMagPerkService::HandleDependencyInjectionComplete() {
    const ILoadoutService* loadouts = loadoutService.Get();
    if (loadouts == nullptr || !loadouts->HasPerk(Config::PerkType::ExtraMag)) return;
    const IPlayerGunBehaviourAccessService* access = playerGunBehaviourAccessService.Get();
    // The behaviour needs its primary and secondary guns set by now, because they are read here
    // once and not looked at again.
    const AbstractPlayerGunBehaviour* behaviour = access != nullptr ? access->GunBehaviour() : nullptr;
    if (behaviour == nullptr) return;
    for (Weapons::Gun* gun : {behaviour->PrimaryGun(), behaviour->SecondaryGun()}) {
        // An empty gun slot is passed over, so a player with one gun still gets the perk on that
        // one.
        if (gun == nullptr) continue;
        if (Weapons::MagazineReloader* reloader = gun->Reloader()) reloader->TryApplyExtraMagazines();
    }
}

}  // namespace Grimhollow::Gameplay
