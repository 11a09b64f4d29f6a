/*
 * Ties the base class's HandleGunEvent to the gun's OnEject; Add and Remove name the same receiver
 * and method, cast to the base that declares the handler, so that the one undoes the other.
 */
#include "story/tutorial/tutorial_node_eject_magazine.h"

#include "combat/guns/gun.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Tutorial {

void TutorialNodeEjectMagazine::SubscribeEvent(Gameplay::Weapons::Gun& gun) {
    gun.OnEject.Add(static_cast<AbstractTutorialNodeGunAction*>(this),
                    &AbstractTutorialNodeGunAction::HandleGunEvent);
}

void TutorialNodeEjectMagazine::UnsubscribeEvent(Gameplay::Weapons::Gun& gun) {
    gun.OnEject.Remove(static_cast<AbstractTutorialNodeGunAction*>(this),
                       &AbstractTutorialNodeGunAction::HandleGunEvent);
}

}  // namespace Grimhollow::Tutorial
