/*
 * Equips the player for a mission from the loadout. Init validates its input, runs the base setup,
 * puts the primary gun in the dominant hand and stows an optional secondary gun on the belt. A
 * release handler on the primary hand is kept in its own subscription set, so that SwapHands can
 * detach it during the swap and attach it again afterwards.
 */
#include "mission/player/mission_player_gun_behaviour.h"

#include <fmt/format.h>

#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "core/save/loadout.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/player_belt.h"

namespace Grimhollow::Gameplay {

void MissionPlayerGunBehaviour::Init(Save::ILoadout* loadout, Platform::HandType dominantHand) {
    if (loadout == nullptr || !loadout->HasPrimaryWeapon()) {
        throw Smeltry::InvalidOperationException(kNoPrimaryWeaponMessage);
    }
    // A negative id marks a slot whose weapon is not a gun. It is tested before the base Init, so
    // a refused loadout changes nothing.
    if (loadout->PrimaryWeaponGunId() < 0) throw Smeltry::InvalidOperationException(kPrimaryIsNoGunMessage);
    if (dominantHand != Platform::HandType::Left && dominantHand != Platform::HandType::Right) {
        throw Smeltry::InvalidOperationException(
            fmt::format(kNoDominantHandFormat, static_cast<int>(dominantHand)));
    }
    AbstractPlayerGunBehaviour::Init(loadout, dominantHand);
    const bool rightHanded = dominantHand == Platform::HandType::Right;
    // With a left dominant hand, the left hand becomes primary and the right one secondary.
    primaryHand = rightHanded ? rightHand : leftHand;
    secondaryHand = rightHanded ? leftHand : rightHand;

    Weapons::Gun* primary = CreateGun(loadout->PrimaryWeaponGunId());
    primaryGun = primary;
    if (AbstractHoldable* holdable = primary->GunHoldable()) {
        // Both flags are set before the grab, so the hand takes a gun that is already locked
        // against release but open to a swap.
        holdable->SetCanBeReleased(false);
        holdable->SetCanBeSwapped(true);
        primaryHand->Grab(holdable, true);
    }
    // Subscribed after the grab, so the handler hears only releases that follow the initial
    // equipping.
    primaryHandSubscriptions.Add(
        primaryHand->OnReleased.Subscribe(AsBase(), &MissionPlayerGunBehaviour::HandlePrimaryHandReleased));

    if (loadout->HasSecondaryWeapon()) {
        Weapons::Gun* secondary = CreateGun(loadout->SecondaryWeaponGunId());
        secondaryGun = secondary;
        Smeltry::Transform* gunTransform = secondary->GetTransform();
        // The gun is parented to the holster slot and its local pose reset, so it sits exactly at
        // the slot and moves with it. GLM's quaternion takes w first, which makes (1, 0, 0, 0) the
        // identity.
        gunTransform->SetParent(belt->SecondaryWeaponSlot(), false);
        gunTransform->SetLocalPosition(glm::vec3(0.0f));
        gunTransform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        gunTransform->SetLocalScale(glm::vec3(1.0f));
        if (Weapons::GhostItem* ghost = secondary->GhostGun()) ghost->Show();
        if (AbstractHoldable* holdable = secondary->GunHoldable()) holdable->SetCanBeReleased(true);
        // Only the model object is deactivated; the ghost shown above stands in for it in the
        // holster.
        if (Smeltry::Transform* model = secondary->GunObject()) model->GetTrellin()->SetActive(false);
    }
    primary->Activate();
}

void MissionPlayerGunBehaviour::SwapHands() {
    // The releases the swap makes itself must not park or recall the primary gun.
    primaryHandSubscriptions.Clear();
    AbstractPlayerGunBehaviour::SwapHands();
    // The hand is read again after the base swap, so the handler lands on whichever hand is
    // primary by then. With no primary hand, nothing is subscribed.
    if (GameplayHand* hand = primaryHand.Get()) {
        primaryHandSubscriptions.Add(
            hand->OnReleased.Subscribe(AsBase(), &MissionPlayerGunBehaviour::HandlePrimaryHandReleased));
    }
}

}  // namespace Grimhollow::Gameplay
