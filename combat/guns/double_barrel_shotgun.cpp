/*
 * Runs a gun with two separately loaded barrels through firing, breaking open and closing.
 * LoadBarrels takes up to two shells from the magazine, and Fire picks one and lets the base class
 * reach it through LoadedAmmo. Ejecting starts the break-open motion, whose callbacks first throw
 * the shells and later enable the scanner for the next magazine. Loading that one plays the
 * closing motion, and its end fills the barrels again.
 */
#include "combat/guns/double_barrel_shotgun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/double_barrel_shotgun_animator.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/weapons/shell.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void DoubleBarrelShotgun::Describe(Smeltry::TypeBuilder<DoubleBarrelShotgun>& t) {
    t.Field("animator", &DoubleBarrelShotgun::animator);
    t.Field("bulletLaunchPointLeft", &DoubleBarrelShotgun::bulletLaunchPointLeft);
    t.Field("bulletLaunchPointRight", &DoubleBarrelShotgun::bulletLaunchPointRight);
    t.Field("shellEjectionVelocity", &DoubleBarrelShotgun::shellEjectionVelocity);
}

void DoubleBarrelShotgun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    // The base goes first because LoadBarrels draws its shells from the loaded magazine.
    Gun::Init(belt, config);
    LoadBarrels();
}

// Counts the barrels, not the magazine: 2 after loading two shells, 1 after the left shot, 0 after
// the right.
int DoubleBarrelShotgun::RemainingAmmo() const {
    return (loadedShellLeft.Get() != nullptr ? 1 : 0) + (loadedShellRight.Get() != nullptr ? 1 : 0);
}

Ammo* DoubleBarrelShotgun::LoadedAmmo() const {
    return nextShellToFire.Get();
}

void DoubleBarrelShotgun::UpdateTriggerVisual(float triggerState) {
    if (DoubleBarrelShotgunAnimator* motion = animator.Get()) motion->UpdateTrigger(triggerState);
}

void DoubleBarrelShotgun::LoadBarrels() {
    Magazine* magazine = LoadedMagazine();
    Shell* left = magazine != nullptr ? magazine->RequestAmmo<Shell>() : nullptr;
    loadedShellLeft = left;
    if (left == nullptr) {
        isReadyToFire = false;
        return;
    }
    left->GetLoaded(bulletLaunchPointLeft.Get());
    Shell* right = magazine->RequestAmmo<Shell>();
    // A single shell goes to the left barrel and the right stays empty; the gun is still ready,
    // for one shot.
    loadedShellRight = right;
    if (right != nullptr) right->GetLoaded(bulletLaunchPointRight.Get());
    isReadyToFire = true;
}

void DoubleBarrelShotgun::Fire() {
    // This must come before the flag flips below, or the flash would appear at the wrong barrel.
    if (DoubleBarrelShotgunAnimator* motion = animator.Get()) motion->PlayFire(isOnLeftBarrel);
    if (isOnLeftBarrel) {
        nextShellToFire = loadedShellLeft;
        isOnLeftBarrel = false;
        loadedShellLeft = nullptr;
        if (loadedShellRight.Get() == nullptr) isReadyToFire = false;
    } else {
        nextShellToFire = loadedShellRight;
        loadedShellRight = nullptr;
        isReadyToFire = false;
    }
    // LoadedAmmo returns nextShellToFire, so the shell has to be chosen before this call. Its
    // barrel is already cleared, so RemainingAmmo no longer counts it.
    DetonateLoadedAmmo();
}

void DoubleBarrelShotgun::EjectMagazine(int& requiredAmmoCount) {
    isEjecting = true;
    requiredAmmoCount = -1;
    PlayOrGoOn(animator.Get(), &DoubleBarrelShotgunAnimator::PlayBreakOpen,
               CallBack<&DoubleBarrelShotgun::HandleOnEjection>(this),
               CallBack<&DoubleBarrelShotgun::HandleOnOpened>(this));
}

void DoubleBarrelShotgun::HandleOnEjection() {
    if (Magazine* magazine = LoadedMagazine()) {
        magazine->InstantEjectMagazine();
        const Smeltry::Transform* launch = bulletLaunchPointLeft.Get();
        // The left launch point's parent supplies the rotation, so the cases fly along the swung
        // barrels. Without a launch point or a parent, the gun's own rotation is used.
        const Smeltry::Transform* barrels = launch != nullptr ? launch->Parent() : nullptr;
        const glm::quat rotation = barrels != nullptr ? barrels->Rotation() : GetTransform()->Rotation();
        magazine->EjectAllAmmoCase(rotation * shellEjectionVelocity);
    }
    SetLoadedMagazine(nullptr);
    loadedShellLeft = nullptr;
    loadedShellRight = nullptr;
    nextShellToFire = nullptr;
}

void DoubleBarrelShotgun::HandleOnOpened() {
    // The scanner is enabled only once the barrels have finished opening, so no magazine is picked
    // up in mid-swing.
    if (Weapons::MagazineScanner* scanner = MagazineScanner()) scanner->SetEnabled(true);
    isEjecting = false;
}

void DoubleBarrelShotgun::HandleOnMagazineLoaded() {
    PlayOrGoOn(animator.Get(), &DoubleBarrelShotgunAnimator::PlayCloseUp,
               CallBack<&DoubleBarrelShotgun::HandleOnClosed>(this));
}

void DoubleBarrelShotgun::HandleOnClosed() {
    isReloading = false;
    // Firing the left barrel clears this flag and the right shot does not restore it, so each
    // reload has to.
    isOnLeftBarrel = true;
    LoadBarrels();
}

}  // namespace Grimhollow::Gameplay::Weapons
