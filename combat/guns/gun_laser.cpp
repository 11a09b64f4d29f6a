/*
 * Switches the gun's laser sight on and off with the gun, provided the player has the perk.
 * Injection settles the perk and the first state; after that the gun's activation events decide.
 */
#include "combat/guns/gun_laser.h"

#include "combat/guns/gun.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {

void GunLaser::Describe(Smeltry::TypeBuilder<GunLaser>& t) {
    t.Inject("loadoutService", &GunLaser::loadoutService);
}

void GunLaser::HandleDependencyInjectionComplete() {
    const ILoadoutService* service = loadoutService.Get();
    hasPerk = service != nullptr && service->HasPerk(Config::PerkType::Apprentice);
    SetEnabled(hasPerk);
}

void GunLaser::OnEnable() {
    CollisionLaser::OnEnable();
    // Every activation enables this component again, so the check keeps it from subscribing twice.
    // The subscriptions outlast a disable, because the activation event is what turns the sight
    // back on.
    if (!gunSubscriptions.Empty()) return;
    if (Gun* gun = GetTrellin()->GetComponentInParent<Gun>()) {
        gunSubscriptions.Add(gun->OnActivated.Subscribe(this, &GunLaser::HandleGunActivated));
        gunSubscriptions.Add(gun->OnDeactivated.Subscribe(this, &GunLaser::HandleGunDeactivated));
    }
}

void GunLaser::HandleGunActivated(Gun*) {
    // Without the perk the sight stays off whatever the gun does.
    if (hasPerk) SetEnabled(true);
}

void GunLaser::HandleGunDeactivated(Gun*) {
    SetEnabled(false);
}

}  // namespace Grimhollow::Gameplay::Weapons
