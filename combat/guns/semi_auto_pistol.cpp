/*
 * Runs the pistol's firing cycle. A shot clears the ready flag, the end of the fire motion loads
 * the next cartridge, and the flag is set again when the slide reports that it is forward. If
 * nothing could be loaded the slide locks and the flag stays false, which tells a later reload to
 * chamber a cartridge.
 */
#include "combat/guns/semi_auto_pistol.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/semi_auto_pistol_animator.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Weapons {

void SemiAutoPistol::Describe(Smeltry::TypeBuilder<SemiAutoPistol>& t) {
    t.Field("animator", &SemiAutoPistol::animator);
}

IGenericGunAnimator* SemiAutoPistol::Animator() const {
    return animator.Get();
}

void SemiAutoPistol::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    SingleCartridgeGun::Init(belt, config);
    if (SemiAutoPistolAnimator* slide = animator.Get()) slide->Init();
    TryLoadAmmo();
    isReadyToFire = true;
}

void SemiAutoPistol::Fire() {
    isReadyToFire = false;
    PlayFireAnimationAndDetonateLoadedAmmo();
}

void SemiAutoPistol::PlayLoadAmmo() {
    PlayOrGoOn(animator.Get(), &SemiAutoPistolAnimator::LoadAmmo,
               CallBack<&SemiAutoPistol::HandleOnAmmoLoaded>(this));
}

void SemiAutoPistol::HandleOnFireComplete() {
    if (TryLoadAmmo()) {
        PlayLoadAmmo();
    } else if (SemiAutoPistolAnimator* slide = animator.Get()) {
        slide->LockSlide();
    }
}

void SemiAutoPistol::HandleOnMagazineLoaded() {
    const bool wasReady = isReadyToFire;
    isReloading = false;
    // A gun that is still ready keeps its chambered cartridge, so loading and the slide motion are
    // skipped.
    if (!wasReady && TryLoadAmmo()) PlayLoadAmmo();
}

}  // namespace Grimhollow::Gameplay::Weapons
