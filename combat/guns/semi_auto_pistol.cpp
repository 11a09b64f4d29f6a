#include "combat/guns/semi_auto_pistol.h"

#include "combat/guns/magazine.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void SemiAutoPistol::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    SingleCartridgeGun::Init(belt, config);
    TryLoadAmmo();
    isReadyToFire = true;
}

bool SemiAutoPistol::TryToFire() {
    if (!trigger.WasTriggered()) return false;
    if (isReadyToFire) return true;
    const Magazine* magazine = LoadedMagazine();
    if (magazine == nullptr || magazine->AmmoLeft() <= 0) {
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
    }
    return false;
}

void SemiAutoPistol::Fire() {
    isReadyToFire = false;
    PlayFireAnimationAndDetonateLoadedAmmo();
}

void SemiAutoPistol::HandleOnFireComplete() {
    if (TryLoadAmmo()) HandleOnAmmoLoaded();
}

void SemiAutoPistol::HandleOnMagazineLoaded() {
    const bool wasReady = isReadyToFire;
    isReloading = false;
    if (!wasReady && TryLoadAmmo()) HandleOnAmmoLoaded();
}

}  // namespace Grimhollow::Gameplay::Weapons
