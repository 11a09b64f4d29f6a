/*
 * Ties the base class's HandleGunEvent to the gun's OnReload and resizes the reload collider for
 * as long as it is subscribed; the two methods must be called in pairs on the same gun.
 */
#include "story/tutorial/tutorial_node_insert_magazine.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Tutorial {

void TutorialNodeInsertMagazine::SubscribeEvent(Gameplay::Weapons::Gun& gun) {
    gun.OnReload.Add(static_cast<AbstractTutorialNodeGunAction*>(this),
                     &AbstractTutorialNodeGunAction::HandleGunEvent);
    // The factors cancel out: 1 / 2.5 = 0.4 here, 2.5 in UnsubscribeEvent, and 0.4 * 2.5 = 1.
    if (Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader())
        reloader->ChangeReloadColliderSize(1.0f / SCALE_DOWN_SIZE);
}

void TutorialNodeInsertMagazine::UnsubscribeEvent(Gameplay::Weapons::Gun& gun) {
    gun.OnReload.Remove(static_cast<AbstractTutorialNodeGunAction*>(this),
                        &AbstractTutorialNodeGunAction::HandleGunEvent);
    if (Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader())
        reloader->ChangeReloadColliderSize(SCALE_DOWN_SIZE);
}

}  // namespace Grimhollow::Tutorial
