/*
 * Reloads an empty gun without the player's help, in steps spread over scheduler ticks. The gun's
 * activation events add this receiver to the scheduler and take it out, and updateQueueIndex tells
 * whether it is in the queue, with -1 for not.
 */
#include "mission/player/player_gun_auto_reload_behaviour.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"

namespace Grimhollow::Gameplay {

using Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void PlayerGunAutoReloadBehaviour::Init(Rank updateRank, Weapons::Gun* targetGun) {
    rank = updateRank;
    gun = targetGun;
    targetGun->OnActivated.Add(this, &PlayerGunAutoReloadBehaviour::HandleGunActivated);
    targetGun->OnDeactivated.Add(this, &PlayerGunAutoReloadBehaviour::HandleGunDeactivated);
}

void PlayerGunAutoReloadBehaviour::HandleGunActivated(Weapons::Gun*) {
    // A second Add would overwrite the index that Unregister needs to remove the first entry.
    if (!IsRegistered()) updateQueueIndex = DistributiveUpdateSystem::Add(rank, this);
}

void PlayerGunAutoReloadBehaviour::HandleGunDeactivated(Weapons::Gun*) {
    Unregister();
}

void PlayerGunAutoReloadBehaviour::Unregister() {
    if (!IsRegistered()) return;
    DistributiveUpdateSystem::Remove(rank, updateQueueIndex, this);
    updateQueueIndex = -1;
}

void PlayerGunAutoReloadBehaviour::DistributedUpdate() {
    Weapons::Gun* target = gun.Get();
    if (target == nullptr || target->RemainingAmmo() > 0) return;
    Weapons::MagazineReloader* reloader = target->Reloader();
    if (reloader == nullptr) return;
    // An empty gun that cannot be reloaded yet is asked to eject on this tick; a later tick finds
    // it reloadable and comes through here.
    if (target->CanBeReloaded()) {
        if (reloader->TryReloadTo(target)) {
            reloader->Hide();
            if (Weapons::MagazineScanner* scanner = target->MagazineScanner()) scanner->HideAllHints();
        }
    } else if (reloader->HasAmmoLeft()) {
        target->RequestEjectMagazine();
    }
}

void PlayerGunAutoReloadBehaviour::OnDestroy() {
    // The gun it listens to is the object it sits on, so their ends come together.
    Unregister();
}

}  // namespace Grimhollow::Gameplay
