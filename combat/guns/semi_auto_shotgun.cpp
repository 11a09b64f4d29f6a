/*
 * Runs a tube-fed shotgun through shot, feed and reload, with each stage started by the completion
 * callback of the animation before it. A shot detonates at once, ejects the case partway through
 * the motion, then tries to feed the next shell. isReadyToFire doubles as a record of the bolt: it
 * stays false after the last shell, and both the opening and the end of a reload branch on it.
 * LockedMagazineEjection keeps a reload from starting in the middle of these motions.
 */
#include "combat/guns/semi_auto_shotgun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/guns/semi_auto_shotgun_animator.h"
#include "combat/weapons/shell.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void SemiAutoShotgun::Describe(Smeltry::TypeBuilder<SemiAutoShotgun>& t) {
    t.Field("animator", &SemiAutoShotgun::animator);
    t.Field("bulletLaunchPoint", &SemiAutoShotgun::bulletLaunchPoint);
    t.Field("caseEjectionVelocity", &SemiAutoShotgun::caseEjectionVelocity);
}

void SemiAutoShotgun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    Gun::Init(belt, config);
    TryLoadAmmo();
    isReadyToFire = true;
}

int SemiAutoShotgun::RemainingAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    // While the tube is detached for a reload, the count saved on opening stands in for it, so the
    // total does not drop. Two shells in the tube and one chambered give 3.
    return (magazine != nullptr ? magazine->AmmoLeft() : totalEjectedShells) + (IsShellChambered() ? 1 : 0);
}

Ammo* SemiAutoShotgun::LoadedAmmo() const {
    return loadedShell.Get();
}

void SemiAutoShotgun::UpdateTriggerVisual(float triggerState) {
    if (SemiAutoShotgunAnimator* motion = animator.Get()) motion->UpdateTrigger(triggerState);
}

bool SemiAutoShotgun::IsShellChambered() const {
    const Shell* shell = loadedShell.Get();
    // A reference alone proves nothing, since a spent shell stays referenced until the next load;
    // it must also report itself loaded.
    return shell != nullptr && shell->IsLoaded();
}

bool SemiAutoShotgun::ReserveIsEmpty() const {
    const MagazineReloader* reserve = Reloader();
    // A gun without a reloader counts as having an empty reserve, so ejection stays locked when
    // there is nothing to reload from.
    return reserve == nullptr || !reserve->HasAmmoLeft();
}

bool SemiAutoShotgun::TryLoadAmmo() {
    // Refused during a reload, and without the empty sound. HandleAllAmmoInserted therefore clears
    // isReloading before the step that loads a shell.
    if (isReloading) return false;
    Magazine* magazine = LoadedMagazine();
    Shell* shell = magazine != nullptr ? magazine->RequestAmmo<Shell>() : nullptr;
    // Assigned even when null, so a failed load also drops the spent shell and leaves the chamber
    // empty.
    loadedShell = shell;
    if (shell != nullptr) {
        shell->GetLoaded(bulletLaunchPoint.Get());
        return true;
    }
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
    return false;
}

void SemiAutoShotgun::Fire() {
    isReadyToFire = false;
    // Locked before the shot goes off and released when the cycle ends, so the tube cannot be
    // opened while the handle is moving.
    LockedMagazineEjection = true;
    DetonateLoadedAmmo();
    PlayOrGoOn(animator.Get(), &SemiAutoShotgunAnimator::PlayFire,
               CallBack<&SemiAutoShotgun::HandleOnAmmoEjection>(this),
               CallBack<&SemiAutoShotgun::HandleOnFireComplete>(this));
}

// The velocity is given in the gun's own axes and rotated into the world, so cases leave the same
// side however the gun is held.
void SemiAutoShotgun::HandleOnAmmoEjection() {
    // The spent shell stays referenced until the next load replaces it.
    if (Shell* shell = loadedShell.Get()) shell->EjectCase(GetTransform()->Rotation() * caseEjectionVelocity);
}

void SemiAutoShotgun::HandleOnFireComplete() {
    if (!TryLoadAmmo()) {
        // No shell was fed, so isReadyToFire stays false and the handle stays back. Ejection opens
        // up only if the reserve can supply a reload.
        LockedMagazineEjection = ReserveIsEmpty();
        return;
    }
    PlayOrGoOn(animator.Get(), &SemiAutoShotgunAnimator::PlayLoadAmmo,
               CallBack<&SemiAutoShotgun::HandleOnAmmoLoaded>(this));
}

void SemiAutoShotgun::HandleOnAmmoLoaded() {
    isReadyToFire = true;
    LockedMagazineEjection = ReserveIsEmpty();
}

void SemiAutoShotgun::EjectMagazine(int& requiredAmmoCount) {
    isEjecting = true;
    const Magazine* tube = LoadedMagazine();
    // The number of missing shells: a tube for 3 with 1 left asks for 2. Without a tube the result
    // is -1.
    requiredAmmoCount = tube != nullptr ? tube->Capacity() - tube->AmmoLeft() : -1;
    SemiAutoShotgunAnimator* motion = animator.Get();
    if (motion == nullptr) {
        HandleOnReadyToReload();
    } else if (isReadyToFire) {
        motion->PlayStartReload(CallBack<&SemiAutoShotgun::HandleOnReadyToReload>(this));
    } else {
        // The bolt is open after the last shell: it closes while the carrier opens.
        motion->PlayClosePort(CallBack<&SemiAutoShotgun::HandleOnReadyToReload>(this));
        motion->PlayOpenCarrier();
    }
}

void SemiAutoShotgun::HandleOnReadyToReload() {
    const Magazine* tube = LoadedMagazine();
    // Must be read before the tube is detached on the next line, or the shells still in it would
    // be lost from the count.
    totalEjectedShells = tube != nullptr ? tube->AmmoLeft() : 0;
    SetLoadedMagazine(nullptr);
    if (Weapons::MagazineScanner* scanner = MagazineScanner()) scanner->SetEnabled(true);
    isEjecting = false;
}

void SemiAutoShotgun::HandleOnMagazineLoaded() {
    Magazine* holder = LoadedMagazine();
    if (holder == nullptr) {
        HandleAllAmmoInserted();
        return;
    }
    if (totalEjectedShells > 0) {
        const int total = totalEjectedShells + holder->AmmoLeft();
        // With room for 3, 1 shell saved and 2 delivered, the total is 3 and nothing goes back;
        // with 2 saved and 2 delivered the surplus is 1, which returns to the reserve.
        const int surplus = total - holder->Capacity();
        if (surplus > 0) {
            if (MagazineReloader* reserve = Reloader()) reserve->AddAmmo(surplus);
        }
        holder->ModifyAmmoLeft(total);
    }
    holder->PlayInsertAmmoAnimation(CallBack<&SemiAutoShotgun::HandleAllAmmoInserted>(this),
                                    CallBack<&SemiAutoShotgun::HandleOnShellInserted>(this));
}

void SemiAutoShotgun::HandleOnShellInserted() {
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_INSERT_MAG, GetTrellin());
}

void SemiAutoShotgun::HandleAllAmmoInserted() {
    isReloading = false;
    LockedMagazineEjection = true;
    PlayOrGoOn(animator.Get(), &SemiAutoShotgunAnimator::PlayReloadFinish,
               CallBack<&SemiAutoShotgun::HandleReloadFinished>(this));
}

void SemiAutoShotgun::HandleReloadFinished() {
    // A shell that stayed chambered needs no cocking, and loading here would replace it.
    if (isReadyToFire) return;
    if (!TryLoadAmmo()) return;
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_RELOAD_FULL, GetTrellin());
    PlayOrGoOn(animator.Get(), &SemiAutoShotgunAnimator::PlayCocking,
               CallBack<&SemiAutoShotgun::HandleOnAmmoLoaded>(this));
}

}  // namespace Grimhollow::Gameplay::Weapons
