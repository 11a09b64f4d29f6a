/*
 * Finds the gun and hand of the chosen side, then either activates the gun and puts it in the hand
 * or releases the hand and deactivates the gun. The two branches run in opposite order, so the
 * gun's object is active whenever the hand takes it or lets it go.
 */
#include "story/tutorial/tutorial_node_set_gun_availability.h"

#include "combat/guns/gun.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeSetGunAvailability::Describe(Smeltry::TypeBuilder<TutorialNodeSetGunAvailability>& t) {
    t.Inject("gunBehaviourService", &TutorialNodeSetGunAvailability::gunBehaviourService);
    t.Field("enable", &TutorialNodeSetGunAvailability::enable);
    t.Field("isPrimary", &TutorialNodeSetGunAvailability::isPrimary);
    t.Field("gunSwitch", &TutorialNodeSetGunAvailability::gunSwitch);
    t.Field("enableSfx", &TutorialNodeSetGunAvailability::enableSfx);
}

void TutorialNodeSetGunAvailability::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    const Gameplay::IPlayerGunBehaviourAccessService* access = gunBehaviourService.Get();
    const Gameplay::AbstractPlayerGunBehaviour* behaviour =
        access != nullptr ? access->GunBehaviour() : nullptr;
    // With no behaviour or no gun the action does nothing; a missing hand only skips the grab or
    // release.
    if (behaviour == nullptr) return;
    Gameplay::Weapons::Gun* gun = isPrimary ? behaviour->PrimaryGun() : behaviour->SecondaryGun();
    Gameplay::GameplayHand* hand = isPrimary ? behaviour->PrimaryHand() : behaviour->SecondaryHand();
    if (gun == nullptr) return;
    Smeltry::Trellin* gunObject = GunObject(*gun);
    if (enable) {
        gunObject->SetActive(true);
        if (hand != nullptr && gun->GunHoldable() != nullptr) hand->Grab(gun->GunHoldable(), true);
        // The switch is set before the event is posted on the same object, so the sound starts
        // with it in place.
        gunSwitch.SetValue(gunObject);
        enableSfx.Post(gunObject);
    } else {
        // Deactivating first would leave the hand holding an inactive gun.
        if (hand != nullptr) hand->Release();
        gunObject->SetActive(false);
    }
}

}  // namespace Grimhollow::Tutorial
