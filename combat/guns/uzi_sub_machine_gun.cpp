#include "combat/guns/uzi_sub_machine_gun.h"

#include "combat/guns/magazine.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void UziSubMachineGun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    SingleCartridgeGun::Init(belt, config);
    HandleOnCocked();
}

int UziSubMachineGun::RemainingAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    return magazine != nullptr ? magazine->AmmoLeft() : 0;
}

bool UziSubMachineGun::TryToFire() {
    if (trigger.WasReleased()) isOutOfAmmoSoundPlayed = false;
    if (!trigger.IsHeld()) return false;
    if (isReadyToFire) return true;
    if (RemainingAmmo() <= 0 && !isOutOfAmmoSoundPlayed) {
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
        isOutOfAmmoSoundPlayed = true;
    }
    return false;
}

void UziSubMachineGun::Fire() {
    isReadyToFire = false;
    HandleLoadAmmo();
}

void UziSubMachineGun::HandleLoadAmmo() {
    if (TryLoadAmmo()) {
        PlayFireAnimationAndDetonateLoadedAmmo();
        return;
    }
    // The bolt slams home on nothing: the failed chambering has sounded once, the empty strike
    // sounds again.
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
}

void UziSubMachineGun::HandleOnMagazineLoaded() {
    const bool wasReady = isReadyToFire;
    isReloading = false;
    if (wasReady) return;
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_RELOAD_FULL, GetTrellin());
    HandleOnCocked();
}

}  // namespace Grimhollow::Gameplay::Weapons
