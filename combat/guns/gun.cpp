/*
 * Carries the logic that player guns share and leaves the shot, the ejection and the trigger's
 * look to derived kinds. A trigger update passes through TryToFire and, if that agrees, into the
 * kind's Fire. Reloading is tracked by isReloading together with loadedMagazine: once any ejection
 * is over, reloading without a magazine means the gun waits for one, and reloading with one means
 * it is still on its way in. Init must run first, as it supplies the config, the reloader and the
 * first magazine.
 */
#include "combat/guns/gun.h"

#include "combat/combat_log.h"
#include "combat/guns/ghost_item.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/gun_config.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/holdable_item_controller_positions.h"
#include "mission/player/player_belt.h"

namespace Grimhollow::Gameplay::Weapons {

void Gun::Describe(Smeltry::TypeBuilder<Gun>& t) {
    t.Field("gunHoldable", &Gun::gunHoldable);
    t.Field("stabilizer", &Gun::stabilizer);
    t.Field("magazineScanner", &Gun::magazineScanner);
    t.Field("magazineParent", &Gun::magazineParent);
    t.Field("holdableItemControllerPositions", &Gun::holdableItemControllerPositions);
    t.Field("ghostGun", &Gun::ghostGun);
    t.Inject("bulletImpactService", &Gun::bulletImpactService);
}

void Gun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    playerBelt = belt;
    // Stored before the belt is called, because GunId() reads it and would answer 0 otherwise;
    // Dispose later drops the reloader by that same id.
    gunConfig = config;
    if (config != nullptr) stats = config->Stats();
    if (Weapons::MagazineScanner* scanner = magazineScanner.Get()) scanner->Init(this);
    if (belt == nullptr || config == nullptr) return;
    MagazineReloader* made =
        belt->CreateReloader(GetTrellin()->Name(), GunId(), config->MagazineConfig(), GetTransform());
    reloader = made;
    Magazine* first = made != nullptr ? made->TakeMagazine() : nullptr;
    loadedMagazine = first;
    if (first != nullptr)
        first->InstantLoad(magazineParent.Get() != nullptr ? magazineParent.Get() : GetTransform());
    // The scanner is wanted only while the gun is empty, so it starts enabled just when no first
    // magazine was seated.
    if (Weapons::MagazineScanner* scanner = magazineScanner.Get()) scanner->SetEnabled(first == nullptr);
}

void Gun::SetLoadedMagazine(Magazine* magazine) {
    loadedMagazine = magazine;
}

int Gun::GunId() const {
    const Config::GunConfig* config = gunConfig.Get();
    return config != nullptr ? config->GunId() : 0;
}

Smeltry::Transform* Gun::GunObject() const {
    const HoldableItemControllerPositions* positions = holdableItemControllerPositions.Get();
    return positions != nullptr ? positions->GetTransform() : nullptr;
}

AbstractHoldable* Gun::GunHoldable() const {
    return gunHoldable.Get();
}

void Gun::UpdateTrigger(float triggerState) {
    trigger.Update(triggerState);
    UpdateTriggerVisual(triggerState);
    // The lock is tested after the trigger and its visual are updated, so a locked gun still
    // follows the finger but neither fires nor clicks.
    if (lockedFiring) return;
    if (TryToFire()) Fire();
}

bool Gun::TryToFire() {
    if (trigger.WasReleased()) isOutOfAmmoSoundPlayed = false;
    const bool held = FiresWhileHeld();
    if (held ? !trigger.IsHeld() : !trigger.WasTriggered()) return false;
    if (CanFireNow()) return true;
    // A gun that still has rounds but is not ready stays silent. On an empty gun that fires while
    // held, the first frame clicks and sets the flag, the next frames are blocked by it, and a
    // release clears it. A gun that fires once per pull gets here once per pull, so the flag does
    // not hold it back.
    if (IsOutOfAmmo() && !(held && isOutOfAmmoSoundPlayed)) {
        Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO, GetTrellin());
        isOutOfAmmoSoundPlayed = true;
    }
    return false;
}

bool Gun::IsOutOfAmmo() const {
    const Magazine* magazine = LoadedMagazine();
    return magazine == nullptr || magazine->AmmoLeft() <= 0;
}

bool Gun::RequestEjectMagazine() {
    if (isReloading || LockedMagazineEjection) return false;
    // Set before the kind ejects, so a second request is refused. This class does not clear it:
    // the kind has to do so when its magazine is seated, or the next ejection would be refused as
    // well.
    isReloading = true;
    LogStateChange("magazine out");
    int requiredAmmoCount = -1;
    EjectMagazine(requiredAmmoCount);
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_EJECT_MAG, GetTrellin());
    UpdateAmmoParameter();
    OnEject.Invoke();
    MagazineReloader* belt = reloader.Get();
    if (belt == nullptr || !belt->HasAmmoLeft()) return false;
    belt->Show(requiredAmmoCount);
    return true;
}

bool Gun::RequestLoadMagazine(Magazine* magazine) {
    if (!CanBeReloaded() || magazine == nullptr) return false;
    LoadMagazine(magazine);
    UpdateAmmoParameter();
    OnReload.Invoke();
    return true;
}

void Gun::LoadMagazine(Magazine* magazine) {
    // Recorded before the magazine arrives: CanBeReloaded() turns false at once, so a second
    // magazine is refused during the flight.
    loadedMagazine = magazine;
    LogStateChange("magazine in");
    magazine->LoadTo(magazineParent.Get() != nullptr ? magazineParent.Get() : GetTransform(),
                     CallBack<&Gun::HandleOnMagazineLoaded>(this));
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_INSERT_MAG, GetTrellin());
    if (Weapons::MagazineScanner* scanner = magazineScanner.Get()) scanner->SetEnabled(false);
}

void Gun::DetonateLoadedAmmo() {
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_WEAPON_SHOOT, GetTrellin());
    if (Ammo* ammo = LoadedAmmo()) ammo->Detonate(this);
    UpdateAmmoParameter();
    OnFired.Invoke();
    OnAmmoFired.Invoke(LoadedAmmo());
}

void Gun::UpdateAmmoParameter() {
    const Magazine* magazine = loadedMagazine.Get();
    float value = 0.0f;
    if (magazine != nullptr && !IsEjectionUnderWay() && magazine->Capacity() > 0) {
        value = static_cast<float>(RemainingAmmo()) / static_cast<float>(magazine->Capacity());
        // A chambered round on top of a full magazine would exceed 1: with a capacity of 7 and 8
        // rounds left, 8/7 is cut to 1, while 3 rounds give about 0.43.
        value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }
    Smeltry::AudioEngine::SetRTPCValue(WeaponSounds::AMMO_COUNT, value, GetTrellin());
}

void Gun::ForceReload(Smeltry::Action onComplete) {
    ForceReloadFlow(std::move(onComplete)).Forget(this);
}

Smeltry::Task<> Gun::ForceReloadFlow(Smeltry::Action onComplete) {
    // Named predicates: the compiler mishandles a lambda temporary inside a co_await.
    const auto ejecting = [this] { return isEjecting; };
    const auto reloading = [this] { return isReloading; };
    const auto reloadable = [this] { return CanBeReloaded(); };
    if (isEjecting) co_await Smeltry::WaitWhile(ejecting);
    if (loadedMagazine.Get() != nullptr) {
        // A loaded magazine with isReloading set is one still flying in, so the flow waits for it
        // rather than ejecting it, then completes without taking another from the reserve.
        if (isReloading) {
            co_await Smeltry::WaitWhile(reloading);
            if (onComplete) onComplete();
            co_return;
        }
        RequestEjectMagazine();
    }
    co_await Smeltry::WaitUntil(reloadable);
    MagazineReloader* belt = reloader.Get();
    if (belt != nullptr) {
        // The wait has just established what RequestLoadMagazine would check, so the magazine is
        // loaded directly. When the reserve gives none, nothing is loaded, but the belt is hidden
        // and onComplete runs all the same.
        if (Magazine* magazine = belt->TakeMagazine()) LoadMagazine(magazine);
        belt->Hide();
    }
    if (Weapons::MagazineScanner* scanner = magazineScanner.Get()) scanner->HideAllHints();
    if (onComplete) onComplete();
}

void Gun::Activate() {
    // Raised on every call, as the hand's grab and the player's gun set-up both ask for it; the log
    // names only a change.
    if (!isActivated) LogStateChange("activated");
    isActivated = true;
    OnActivated.Invoke(this);
}

void Gun::Deactivate() {
    if (isActivated) LogStateChange("deactivated");
    isActivated = false;
    OnDeactivated.Invoke(this);
}

void Gun::LogStateChange(const char* change) const {
    if (CombatLog::LogStateChanges) CombatLog::StateChanged("Gun " + GetTrellin()->Name() + ": " + change);
}

bool Gun::HasCoolShotAbility(Config::CoolShotAbility coolShotAbility) const {
    const Config::GunConfig* config = gunConfig.Get();
    if (config == nullptr) return false;
    // One shared bit is enough: a mask of 5 contains 4 (5 & 4 = 4) but not 2 (5 & 2 = 0), and
    // asking for 0 gives false.
    return (static_cast<int>(config->CoolShotAbility()) & static_cast<int>(coolShotAbility)) != 0;
}

void Gun::Dispose() {
    if (PlayerBelt* belt = playerBelt.Get()) belt->DestroyReloader(GunId());
    Smeltry::Object::Destroy(GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Weapons
