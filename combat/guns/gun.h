#pragma once

#include "combat/guns/ammo.h"
#include "core/config/cool_shot_ability.h"
#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Config {
class GunConfig;
}

namespace Grimhollow::Gameplay {
class AbstractHoldable;
class PlayerBelt;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Weapons {

class GhostItem;
class MagazineReloader;
class MagazineScanner;

// A player's gun as mission play uses it. Stands in for the weapons room's gun: a magazine that is
// in or out with its rounds, the trigger, and the belt reloader. A gun starts with its magazine out,
// so the first magazine comes from the belt.
class Gun : public Smeltry::Cogwork {
    SMELTRY_TYPE(Gun, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Gun>& t);

    // Sets the gun up for `config` and has the belt make its magazine reloader.
    virtual void Init(PlayerBelt* belt, const Config::GunConfig* config);
    // The gun is taken in hand or handed to the player.
    void Activate();
    // The gun is put away or released.
    void Deactivate();
    bool IsActivated() const { return isActivated; }

    virtual int RemainingAmmo() const { return remainingAmmo; }
    bool HasMagazine() const { return hasMagazine; }
    // True while no magazine is in and reloading is not locked.
    bool CanBeReloaded() const { return !hasMagazine && !reloadLocked; }
    // Takes a magazine of `rounds` while the gun can be reloaded.
    bool TryLoadMagazine(int rounds);
    // Refused while reloading or while ejection is locked; else the magazine drops out (its rounds
    // with it) and, while the gun is in hand, the belt offers the next one.
    bool RequestEjectMagazine();
    // A trigger pull: fires one round when there is one and firing is not locked.
    bool TryFire();

    bool LockedFiring() const { return lockedFiring; }
    void SetLockedFiring(bool value) { lockedFiring = value; }
    void SetReloadLocked(bool value) { reloadLocked = value; }
    void SetEjectionLocked(bool value) { ejectionLocked = value; }

    int GunId() const { return gunId; }
    bool HasCoolShotAbility(Config::CoolShotAbility ability) const {
        return (coolShotAbility & ability) != Config::CoolShotAbility::None;
    }
    int MagazineCapacity() const { return magazineCapacity; }
    MagazineReloader* Reloader() const { return reloader.Get(); }
    Smeltry::Transform* GunObject() const { return gunObject.Get(); }
    AbstractHoldable* GunHoldable() const { return gunHoldable.Get(); }
    GhostItem* GhostGun() const { return ghostGun.Get(); }
    Weapons::MagazineScanner* MagazineScanner() const { return magazineScanner.Get(); }

    Smeltry::Event<Gun*> OnActivated;
    Smeltry::Event<Gun*> OnDeactivated;
    Smeltry::Event<const Ammo&> OnAmmoFired;

    Smeltry::Ref<AbstractHoldable> gunHoldable;
    Smeltry::Ref<GhostItem> ghostGun;
    Smeltry::Ref<Weapons::MagazineScanner> magazineScanner;
    Smeltry::Ref<Smeltry::Transform> gunObject;
    int magazineCapacity = 8;
    int bulletId = 0;
    Config::CoolShotAbility coolShotAbility = Config::CoolShotAbility::None;

  private:
    int gunId = 0;
    Smeltry::Ref<MagazineReloader> reloader;
    int remainingAmmo = 0;
    bool hasMagazine = false;
    bool isActivated = false;
    bool lockedFiring = false;
    bool reloadLocked = false;
    bool ejectionLocked = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
