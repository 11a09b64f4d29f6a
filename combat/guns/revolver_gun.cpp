/*
 * Ties the double action trigger, the cylinder's cartridges and the animator together through
 * callbacks. A shot takes a cartridge first, then plays the hammer fall, and detonates when that
 * motion reports back. A reload opens the cylinder, throws the cases partway through, lets the
 * scanner look for a new magazine once it is open, and ends when the cylinder has closed. The
 * isReadyToFire flag links the trigger logic with the visuals, so both stay still until a release.
 */
#include "combat/guns/revolver_gun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/guns/revolver_animator.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void RevolverGun::Describe(Smeltry::TypeBuilder<RevolverGun>& t) {
    t.Field("animator", &RevolverGun::animator);
    t.Field("caseEjectionVelocity", &RevolverGun::caseEjectionVelocity);
}

void RevolverGun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    Gun::Init(belt, config);
    isReadyToFire = true;
}

int RevolverGun::RemainingAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    // A new magazine may already be in while the cylinder is still closing; its rounds count only
    // once isReloading is cleared.
    return magazine == nullptr || isReloading ? 0 : magazine->AmmoLeft();
}

Ammo* RevolverGun::LoadedAmmo() const {
    return loadedCartridge.Get();
}

void RevolverGun::UpdateTriggerVisual(float triggerState) {
    // Readiness doubles as the double action flag, so holding the trigger after a shot moves
    // neither the hammer nor the cylinder.
    if (RevolverAnimator* motion = animator.Get()) motion->UpdateTrigger(triggerState, isReadyToFire);
}

bool RevolverGun::TryToFire() {
    if (trigger.WasTriggered() && isReadyToFire) return true;
    // A release only arms the gun and returns false; the shot needs a new press.
    if (trigger.WasReleased()) isReadyToFire = true;
    return false;
}

void RevolverGun::Fire() {
    Magazine* magazine = LoadedMagazine();
    if (!isReloading && magazine != nullptr) {
        Cartridge* cartridge = magazine->RequestAmmo<Cartridge>();
        // An empty magazine yields null here. The hammer still falls, and the callback then plays
        // the dry click.
        loadedCartridge = cartridge;
        if (cartridge != nullptr) cartridge->GetLoaded(nullptr);
    }
    isReadyToFire = false;
    PlayOrGoOn(animator.Get(), &RevolverAnimator::PlayFire,
               CallBack<&RevolverGun::TryDetonateLoadedAmmo>(this));
}

void RevolverGun::TryDetonateLoadedAmmo() {
    if (loadedCartridge.Get() == nullptr) {
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
        return;
    }
    DetonateLoadedAmmo();
    if (RevolverAnimator* motion = animator.Get()) motion->PlayMuzzleFire();
    // Dropping the spent cartridge keeps it from being detonated again by a later pull that finds
    // no round.
    loadedCartridge = nullptr;
}

void RevolverGun::EjectMagazine(int& requiredAmmoCount) {
    isEjecting = true;
    requiredAmmoCount = -1;
    PlayOrGoOn(animator.Get(), &RevolverAnimator::PlayOpenCylinder,
               CallBack<&RevolverGun::HandleOnEjection>(this), CallBack<&RevolverGun::HandleOnOpened>(this));
}

void RevolverGun::HandleOnEjection() {
    if (Magazine* magazine = LoadedMagazine()) {
        // The cases are thrown before the gun lets go of the magazine, as it is reached through
        // the loaded reference. The velocity is given in the gun's own axes and turned into world
        // space, so the default sends them backwards along the gun.
        magazine->InstantEjectMagazine();
        magazine->EjectAllAmmoCase(GetTransform()->Rotation() * caseEjectionVelocity);
    }
    SetLoadedMagazine(nullptr);
    loadedCartridge = nullptr;
}

void RevolverGun::HandleOnMagazineLoaded() {
    PlayOrGoOn(animator.Get(), &RevolverAnimator::PlayCloseCylinder,
               CallBack<&RevolverGun::HandleOnClosed>(this));
}

void RevolverGun::HandleOnClosed() {
    isReloading = false;
}

void RevolverGun::HandleOnOpened() {
    // The scanner is switched on only when the opening motion completes, not at the earlier rod
    // push, so this step does not invite a new magazine while the cylinder is still moving.
    if (Weapons::MagazineScanner* scanner = MagazineScanner()) scanner->SetEnabled(true);
    isEjecting = false;
}

}  // namespace Grimhollow::Gameplay::Weapons
