/*
 * Drives the open-bolt cycle through isReadyToFire. Init starts the cocking, which sets the flag
 * once the bolt is back; Fire clears it and swings the bolt, and the swing's callback chambers a
 * cartridge and fires it. The end of the fire cycle sets the flag again, while a swing onto an
 * empty magazine leaves it cleared until a reload cocks the bolt.
 */
#include "combat/guns/uzi_sub_machine_gun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/magazine.h"
#include "combat/guns/uzi_sub_machine_gun_animator.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void UziSubMachineGun::Describe(Smeltry::TypeBuilder<UziSubMachineGun>& t) {
    t.Field("animator", &UziSubMachineGun::animator);
}

IGenericGunAnimator* UziSubMachineGun::Animator() const {
    return animator.Get();
}

void UziSubMachineGun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    SingleCartridgeGun::Init(belt, config);
    PlayCocking();
}

void UziSubMachineGun::PlayCocking() {
    PlayOrGoOn(animator.Get(), &UziSubMachineGunAnimator::PlayCocking,
               CallBack<&UziSubMachineGun::HandleOnCocked>(this));
}

// Unlike the base, this leaves out a cartridge that is in the chamber during a shot.
int UziSubMachineGun::RemainingAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    return magazine != nullptr ? magazine->AmmoLeft() : 0;
}

void UziSubMachineGun::Fire() {
    // Has to come before the swing: without an animator the whole cycle runs inside the next call,
    // and clearing the flag afterwards would undo what HandleOnFireComplete set.
    isReadyToFire = false;
    PlayOrGoOn(animator.Get(), &UziSubMachineGunAnimator::PlayHammerSwing,
               CallBack<&UziSubMachineGun::HandleLoadAmmo>(this));
}

void UziSubMachineGun::HandleLoadAmmo() {
    if (TryLoadAmmo()) {
        PlayFireAnimationAndDetonateLoadedAmmo();
        return;
    }
    // The bolt slams home on nothing: the failed chambering has sounded once, the empty strike
    // sounds again.
    if (UziSubMachineGunAnimator* bolt = animator.Get()) bolt->PlayOutOfAmmo();
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
}

void UziSubMachineGun::HandleOnMagazineLoaded() {
    // A bolt that is already back needs no cocking, so such a reload posts no sound here.
    const bool wasReady = isReadyToFire;
    isReloading = false;
    if (wasReady) return;
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_RELOAD_FULL, GetTrellin());
    PlayCocking();
}

}  // namespace Grimhollow::Gameplay::Weapons
