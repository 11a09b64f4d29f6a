/*
 * Runs the automatic gun's cycle as a chain of callbacks: firing clears isReadyToFire, and the end
 * of the fire motion sets it again if another round loads. A reload goes through eject motion,
 * insertion and, for a gun that was not ready, cocking. Without an animator, the reload steps
 * follow at once.
 */
#include "combat/guns/automatic_gun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/automatic_gun_animator.h"
#include "combat/guns/magazine.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void AutomaticGun::Describe(Smeltry::TypeBuilder<AutomaticGun>& t) {
    t.Field("animator", &AutomaticGun::animator);
}

void AutomaticGun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    SingleCartridgeGun::Init(belt, config);
    TryLoadAmmo();
    isReadyToFire = true;
}

IGenericGunAnimator* AutomaticGun::Animator() const {
    return animator.Get();
}

void AutomaticGun::Fire() {
    // Cleared before the motion starts, so that HandleOnFireComplete has the last word on
    // readiness.
    isReadyToFire = false;
    PlayFireAnimationAndDetonateLoadedAmmo();
}

void AutomaticGun::HandleOnFireComplete() {
    isReadyToFire = TryLoadAmmo();
}

void AutomaticGun::EjectMagazine(int& requiredAmmoCount) {
    // Stays -1 for the caller while the motion plays, because the base ejection runs only at its
    // end, with a local count that is dropped.
    requiredAmmoCount = -1;
    AutomaticGunAnimator* motion = animator.Get();
    if (motion == nullptr) {
        SingleCartridgeGun::EjectMagazine(requiredAmmoCount);
        return;
    }
    isEjectMotionPlaying = true;
    motion->PlayEjectMagazine(CallBack<&AutomaticGun::HandleOnEjectMotionEnded>(this));
}

void AutomaticGun::HandleOnEjectMotionEnded() {
    isEjectMotionPlaying = false;
    int ignored = -1;
    SingleCartridgeGun::EjectMagazine(ignored);
}

bool AutomaticGun::IsEjectionUnderWay() const {
    return isEjectMotionPlaying || SingleCartridgeGun::IsEjectionUnderWay();
}

void AutomaticGun::HandleOnMagazineLoaded() {
    PlayOrGoOn(animator.Get(), &AutomaticGunAnimator::PlayInsertMagazine,
               CallBack<&AutomaticGun::HandleOnMagazineInserted>(this));
}

void AutomaticGun::HandleOnMagazineInserted() {
    const bool wasReady = isReadyToFire;
    isReloading = false;
    // A gun that was ready needs no cocking. Otherwise a round must load first, and the gun
    // becomes ready only when the cocking ends. The reload is over in either case.
    if (wasReady || !TryLoadAmmo()) return;
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_RELOAD_FULL, GetTrellin());
    PlayOrGoOn(animator.Get(), &AutomaticGunAnimator::PlayCocking,
               CallBack<&AutomaticGun::HandleOnAmmoLoaded>(this));
}

void AutomaticGun::HandleOnAmmoLoaded() {
    isReadyToFire = true;
}

}  // namespace Grimhollow::Gameplay::Weapons
