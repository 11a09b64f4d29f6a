/*
 * Gives the player a course's fixed guns and takes them away again. Init maps left and right to
 * primary and secondary, and has to come before SwapLoadout for the primary gun to land in the
 * right hand. SwapLoadout clears the old guns, puts the new primary in the hand and the secondary
 * on the belt, then activates the primary. DeactivateGuns undoes this and can also be called
 * alone.
 */
#include "range/shooting_range_player_gun_behaviour.h"

#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "core/config/gun_config.h"
#include "core/config/override_loadout.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/player_belt.h"

namespace Grimhollow::ShootingRange {

void ShootingRangePlayerGunBehaviour::Init(Save::ILoadout* loadout, Platform::HandType dominantHand) {
    AbstractPlayerGunBehaviour::Init(loadout, dominantHand);
    // A right-handed player gets the right hand as primary and the left as secondary; any other
    // value gives the reverse.
    const bool rightHanded = dominantHand == Platform::HandType::Right;
    primaryHand = rightHanded ? rightHand : leftHand;
    secondaryHand = rightHanded ? leftHand : rightHand;
}

void ShootingRangePlayerGunBehaviour::SwapLoadout(const Save::OverrideLoadout* loadout) {
    // The old guns go before the null check, so a null loadout still empties the hands.
    DeactivateGuns();
    if (loadout == nullptr) return;

    Gameplay::Weapons::Gun* primary = nullptr;
    if (const Config::GunConfig* config = loadout->PrimaryWeapon().Get();
        config != nullptr && config->GunId() != 0) {
        primary = CreateGun(*config);
        primaryGun = primary;
        if (Gameplay::AbstractHoldable* holdable = primary->GunHoldable()) {
            // The primary cannot be let go during the course, though it may be swapped; the
            // secondary below can be released.
            holdable->SetCanBeReleased(false);
            holdable->SetCanBeSwapped(true);
            if (Gameplay::GameplayHand* hand = primaryHand.Get()) hand->Grab(holdable, true);
        }
    }
    Gameplay::Weapons::Gun* secondary = nullptr;
    if (const Config::GunConfig* config = loadout->SecondaryWeapon().Get();
        config != nullptr && config->GunId() != 0) {
        secondary = CreateGun(*config);
        secondaryGun = secondary;
        Smeltry::Transform* gunTransform = secondary->GetTransform();
        gunTransform->SetParent(belt->SecondaryWeaponSlot(), false);
        // Zero offset, identity rotation (w is 1) and unit scale make the gun take its pose from
        // the belt slot alone.
        gunTransform->SetLocalPosition(glm::vec3(0.0f));
        gunTransform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        gunTransform->SetLocalScale(glm::vec3(1.0f));
        if (Gameplay::AbstractHoldable* holdable = secondary->GunHoldable()) holdable->SetCanBeReleased(true);
    }
    if (primary != nullptr) primary->Activate();

    if (primary != nullptr) {
        // CreateGun injected the gun already; its handler for the primary hand's release is what remains.
        if (Gameplay::GameplayHand* hand = primaryHand.Get()) {
            primaryHandSubscriptions.Add(hand->OnReleased.Subscribe(
                AsBase(), &ShootingRangePlayerGunBehaviour::HandlePrimaryHandReleased));
        }
    }
    if (secondary != nullptr) {
        // The holstered secondary shows its ghost in place of its model, so the two are not drawn
        // over each other.
        if (Gameplay::Weapons::GhostItem* ghost = secondary->GhostGun()) ghost->Show();
        if (Smeltry::Transform* model = secondary->GunObject()) model->GetTrellin()->SetActive(false);
    }
}

void ShootingRangePlayerGunBehaviour::DeactivateGuns() {
    // Both hands let go before the guns are disposed of, so that neither is left holding one.
    if (Gameplay::GameplayHand* hand = primaryHand.Get()) hand->Release();
    if (Gameplay::GameplayHand* hand = secondaryHand.Get()) hand->Release();
    if (Gameplay::Weapons::Gun* primary = primaryGun.Get()) {
        primary->Deactivate();
        RemoveGun(primary);
        // SwapLoadout adds this subscription along with the primary gun, so it goes with that gun;
        // otherwise each swap would leave one more release handler behind.
        primaryHandSubscriptions.Clear();
        primary->Dispose();
    }
    primaryGun = nullptr;
    if (Gameplay::Weapons::Gun* secondary = secondaryGun.Get()) {
        secondary->Deactivate();
        RemoveGun(secondary);
        secondary->Dispose();
    }
    secondaryGun = nullptr;
}

}  // namespace Grimhollow::ShootingRange
