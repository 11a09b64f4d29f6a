/*
 * Links a gun to the hand that holds it: hand input becomes trigger updates and eject requests,
 * and grabbing or releasing swaps the gun's model with its hologram. Awake subscribes to the gun
 * and its fore-grip, so the grip must be set on the gun by then. While the fore-grip is taken the
 * gun cannot be swapped, and the earlier permissions are kept so that they can be put back on
 * release.
 */
#include "combat/guns/gun_holdable.h"

#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"

namespace Grimhollow::Gameplay::Weapons {

void GunHoldable::Describe(Smeltry::TypeBuilder<GunHoldable>& t) {
    t.Field("gun", &GunHoldable::gun);
    t.Field("fireVibrationConfig", &GunHoldable::fireVibrationConfig);
    t.Field("ejectVibrationConfig", &GunHoldable::ejectVibrationConfig);
    t.Field("reloadVibrationConfig", &GunHoldable::reloadVibrationConfig);
}

void GunHoldable::Awake() {
    AbstractHoldable::Awake();
    // The empty check keeps a repeated Awake from subscribing twice, which would run each handler
    // twice per event.
    if (Gun* owner = gun.Get(); owner != nullptr && gunSubscriptions.Empty()) {
        gunSubscriptions.Add(owner->OnFired.Subscribe(this, &GunHoldable::HandleFired));
        gunSubscriptions.Add(owner->OnEject.Subscribe(this, &GunHoldable::HandleEjected));
        gunSubscriptions.Add(owner->OnReload.Subscribe(this, &GunHoldable::HandleReloaded));
        stabilizer = owner->Stabilizer();
        if (GunStabilizer* grip = stabilizer.Get()) {
            gunSubscriptions.Add(grip->OnGrabbed.Subscribe(this, &GunHoldable::HandleStabilizerGrabbed));
            gunSubscriptions.Add(grip->OnReleased.Subscribe(this, &GunHoldable::HandleStabilizerReleased));
        }
    }
}

void GunHoldable::Vibrate(Platform::VibrationConfig& config) {
    if (GameplayHand* hand = CurrentHand()) hand->Vibrate(config);
}

void GunHoldable::SetGunObjectShown(bool shown) {
    if (Smeltry::Transform* model = gun.Get() != nullptr ? gun->GunObject() : nullptr) {
        model->GetTrellin()->SetActive(shown);
    }
}

void GunHoldable::HandleStabilizerGrabbed(GameplayHand*) {
    GameplayHand* gunHand = CurrentHand();
    // Without a gun hand nothing is saved and isStabilized is not set, so the matching release has
    // nothing to restore.
    if (gunHand == nullptr) return;
    // Saved before SetCanBeSwapped(false) below; read after it, the flag would be false and the
    // release would leave the gun unswappable.
    isSwappable = CanBeSwapped();
    isReleaseable = CanBeReleased();
    isStabilized = true;
    SetCanBeSwapped(false);
    if (HoldableSensor* sensor = gunHand->HoldableSensor()) sensor->SetEnabled(false);
}

void GunHoldable::HandleStabilizerReleased(GameplayHand*) {
    // Also when the gun itself is let go with the grip taken (its hand is already gone by then):
    // otherwise the gun would stay unswappable for good.
    if (!isStabilized) return;
    isStabilized = false;
    SetCanBeSwapped(isSwappable);
    SetCanBeReleased(isReleaseable);
    GameplayHand* gunHand = CurrentHand();
    if (gunHand == nullptr) return;
    // The sensor follows the saved flag, so a gun that was not swappable before the grip was taken
    // leaves it off.
    if (HoldableSensor* sensor = gunHand->HoldableSensor()) sensor->SetEnabled(isSwappable);
}

void GunHoldable::OnItemGrabbed(GameplayHand* hand) {
    // The holding hand must not pick up the grip of its own gun; OnItemReleased takes the entry
    // off again.
    if (GunStabilizer* grip = stabilizer.Get(); grip != nullptr && hand->HoldableSensor() != nullptr) {
        hand->HoldableSensor()->AddToBlackList(grip);
    }
    if (Gun* owner = gun.Get()) {
        owner->Activate();
        if (GhostItem* ghost = owner->GhostGun()) ghost->Hide();
    }
    SetGunObjectShown(true);
    if (CanBeReleased())
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_SFX_UI_PLR_WPN_GRAB, GetTrellin());
}

void GunHoldable::OnItemReleased(GameplayHand* hand) {
    if (GunStabilizer* grip = stabilizer.Get()) {
        // Let go before CanBeReleased() is read below, as releasing a taken grip puts the saved
        // permissions back.
        grip->Release();
        if (hand->HoldableSensor() != nullptr) hand->HoldableSensor()->RemoveFromBlackList(grip);
    }
    if (Gun* owner = gun.Get()) {
        owner->Deactivate();
        if (GhostItem* ghost = owner->GhostGun()) ghost->Show();
        SetGunObjectShown(false);
        Smeltry::Transform* own = owner->GetTransform();
        // Back to the parent's origin with no turn (glm's quaternion takes w first) and unit
        // scale, clearing whatever local pose the gun had picked up.
        own->SetLocalPosition(glm::vec3(0.0f));
        own->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        own->SetLocalScale(glm::vec3(1.0f));
    }
    if (CanBeReleased())
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_SFX_UI_PLR_WPN_RELEASE, GetTrellin());
}

void GunHoldable::HandleItemFocusStarted() {
    if (GhostItem* ghost = gun.Get() != nullptr ? gun->GhostGun() : nullptr) ghost->SetState(true);
}

void GunHoldable::HandleItemFocusEnded() {
    if (GhostItem* ghost = gun.Get() != nullptr ? gun->GhostGun() : nullptr) ghost->SetState(false);
}

void GunHoldable::UpdateInput(Core::Input::HandInput* handInput, VisualHand*) {
    Gun* owner = gun.Get();
    if (owner == nullptr || handInput == nullptr) return;
    // The trigger goes first, so when a pull and an eject come in the same frame the shot is tried
    // before the magazine leaves.
    owner->UpdateTrigger(handInput->GetAxis(Core::Input::HandActions::SHOOT));
    if (handInput->GetButtonDown(Core::Input::HandActions::EJECT_MAG)) owner->RequestEjectMagazine();
}

}  // namespace Grimhollow::Gameplay::Weapons
