/*
 * Writes the reload locks onto the primary gun and its magazine reloader in one go, without
 * waiting or undoing anything later.
 */
#include "story/tutorial/tutorial_node_set_primary_gun_reload_capabilities.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "engine/reflect/type_registry.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeSetPrimaryGunReloadCapabilities::Describe(
    Smeltry::TypeBuilder<TutorialNodeSetPrimaryGunReloadCapabilities>& t) {
    t.Inject("gunBehaviourService", &TutorialNodeSetPrimaryGunReloadCapabilities::gunBehaviourService);
    t.Field("disableEjection", &TutorialNodeSetPrimaryGunReloadCapabilities::disableEjection);
    t.Field("disableReload", &TutorialNodeSetPrimaryGunReloadCapabilities::disableReload);
    t.Field("manuallyShowReloader", &TutorialNodeSetPrimaryGunReloadCapabilities::manuallyShowReloader);
}

void TutorialNodeSetPrimaryGunReloadCapabilities::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Gameplay::Weapons::Gun* gun = PrimaryGun(gunBehaviourService.Get());
    if (gun == nullptr) return;
    // Both locks are overwritten on each run, so a field left false unlocks what an earlier action
    // locked.
    gun->LockedMagazineEjection = disableEjection;
    gun->LockedReload = disableReload;
    Gameplay::Weapons::MagazineReloader* reloader = gun->Reloader();
    if (reloader == nullptr) return;
    // The reloader gets the same value as the gun's LockedReload, which keeps the two in step.
    reloader->SetIsLocked(disableReload);
    // False leaves the reloader's display as it was; it does not hide it.
    if (manuallyShowReloader) reloader->Show(-1);
}

}  // namespace Grimhollow::Tutorial
