/*
 * Takes one cartridge at a time from the magazine into the chamber, fires it through the
 * animator's callbacks and throws its case. loadedCartridge links the steps: TryLoadAmmo fills it,
 * the shot uses it and ThrowCase empties it. Ejecting the magazine is a separate path, marked by
 * isEjecting until the magazine reports its drop.
 */
#include "combat/guns/single_cartridge_gun.h"

#include "combat/guns/animator_parts.h"
#include "combat/guns/i_generic_gun_animator.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void SingleCartridgeGun::Describe(Smeltry::TypeBuilder<SingleCartridgeGun>& t) {
    t.Field("bulletLaunchPoint", &SingleCartridgeGun::bulletLaunchPoint);
    t.Field("caseEjectionVelocity", &SingleCartridgeGun::caseEjectionVelocity);
}

// A chambered cartridge counts only while IsLoaded holds: with 5 in the magazine the result is 6
// with such a cartridge and 5 otherwise.
int SingleCartridgeGun::RemainingAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    const Cartridge* chambered = loadedCartridge.Get();
    return (magazine != nullptr ? magazine->AmmoLeft() : 0) +
           (chambered != nullptr && chambered->IsLoaded() ? 1 : 0);
}

Ammo* SingleCartridgeGun::LoadedAmmo() const {
    return loadedCartridge.Get();
}

void SingleCartridgeGun::UpdateTriggerVisual(float triggerState) {
    if (IGenericGunAnimator* animator = Animator()) animator->UpdateTrigger(triggerState);
}

// During a reload it returns without a sound and leaves the chamber as it is. A missing magazine
// is handled like an empty one: the chamber is cleared and the dry-fire sound posted.
bool SingleCartridgeGun::TryLoadAmmo() {
    if (isReloading) return false;
    Magazine* magazine = LoadedMagazine();
    Cartridge* cartridge = magazine != nullptr ? magazine->RequestAmmo<Cartridge>() : nullptr;
    loadedCartridge = cartridge;
    if (cartridge != nullptr) {
        cartridge->GetLoaded(bulletLaunchPoint.Get());
        return true;
    }
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
    return false;
}

void SingleCartridgeGun::PlayFireAnimationAndDetonateLoadedAmmo() {
    PlayOrGoOn(Animator(), &IGenericGunAnimator::PlayFire,
               CallBack<&SingleCartridgeGun::DetonateLoadedAmmo>(this),
               CallBack<&SingleCartridgeGun::ThrowCase>(this),
               CallBack<&SingleCartridgeGun::HandleOnFireComplete>(this));
}

// caseEjectionVelocity is given in the gun's own axes, so it is turned by the gun's rotation
// first. An empty chamber throws nothing.
void SingleCartridgeGun::ThrowCase() {
    if (Cartridge* cartridge = loadedCartridge.Get()) {
        cartridge->EjectCase(GetTransform()->Rotation() * caseEjectionVelocity);
    }
    loadedCartridge = nullptr;
}

void SingleCartridgeGun::EjectMagazine(int& requiredAmmoCount) {
    isEjecting = true;
    requiredAmmoCount = -1;
    PlayOrGoOn(LoadedMagazine(), &Magazine::EjectMagazine,
               CallBack<&SingleCartridgeGun::HandleMagazineEjected>(this));
}

// Until this runs the gun still has its magazine, even if that has already let go. The scanner is
// enabled only after the old magazine is cleared.
void SingleCartridgeGun::HandleMagazineEjected() {
    SetLoadedMagazine(nullptr);
    if (Weapons::MagazineScanner* scanner = MagazineScanner()) scanner->SetEnabled(true);
    isEjecting = false;
}

}  // namespace Grimhollow::Gameplay::Weapons
