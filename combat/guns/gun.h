#pragma once

#include "core/config/cool_shot_ability.h"
#include "core/config/gun_stats.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/widgets/smart_trigger.h"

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
class HoldableItemControllerPositions;
class PlayerBelt;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Weapons {

class Ammo;
class BulletImpactService;
class GhostItem;
class GunHoldable;
class GunStabilizer;
class Magazine;
class MagazineReloader;
class MagazineScanner;

// The base of every player gun. It turns the trigger into shots, drives the eject-and-reload road
// with the belt, posts the gun's sounds and raises the gun's events. It keeps no fire-rate timer:
// a kind becomes ready to fire again only when its mechanism animation reports back, so the
// animation's length is the rate of fire.
class Gun : public Smeltry::Cogwork {
    SMELTRY_TYPE(Gun, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Gun>& t);

    // Rounds left in the gun, the chambered one included.
    virtual int RemainingAmmo() const = 0;
    // Once, right after the gun is made: has the belt make its reloader and seats the first
    // magazine from the reserve.
    virtual void Init(PlayerBelt* belt, const Config::GunConfig* config);

    // Every frame while held, with the SHOOT axis (0 released to 1 fully pressed).
    void UpdateTrigger(float triggerState);
    // Refused (false, nothing changes) while reloading or while ejection is locked. Otherwise the
    // magazine leaves and, when the reserve has ammunition, the reloader is shown and the answer is
    // true; with an empty reserve the magazine still leaves and the answer is false.
    bool RequestEjectMagazine();
    // Refused unless the gun can be reloaded; else the magazine flies in.
    bool RequestLoadMagazine(Magazine* magazine);
    // Ejects if needed, waits until the gun can be reloaded and seats the reserve's next magazine;
    // `onComplete` is not called when the gun is destroyed on the way.
    void ForceReload(Smeltry::Action onComplete);
    void Activate();
    void Deactivate();
    bool HasCoolShotAbility(Config::CoolShotAbility coolShotAbility) const;
    // Has the belt drop the reloader and destroys the gun.
    void Dispose();

    bool CanBeReloaded() const { return isReloading && LoadedMagazine() == nullptr && !LockedReload; }
    bool IsReloading() const { return isReloading; }
    // Whether a pull of the trigger now fires: the mechanism is back from its last cycle.
    bool IsReadyToFire() const { return CanFireNow(); }
    bool IsActivated() const { return isActivated; }
    bool HasMagazine() const { return LoadedMagazine() != nullptr; }
    const Config::GunStats& Stats() const { return stats; }
    MagazineReloader* Reloader() const { return reloader.Get(); }
    const Config::GunConfig* GunConfig() const { return gunConfig.Get(); }
    int GunId() const;
    Smeltry::Transform* GunObject() const;
    AbstractHoldable* GunHoldable() const;
    GhostItem* GhostGun() const { return ghostGun.Get(); }
    // The fore-grip, on guns that have one.
    GunStabilizer* Stabilizer() const { return stabilizer.Get(); }
    Weapons::MagazineScanner* MagazineScanner() const { return magazineScanner.Get(); }
    Smeltry::Transform* MagazineParent() const { return magazineParent.Get(); }
    Weapons::BulletImpactService* BulletImpactService() const { return bulletImpactService.Get(); }

    bool LockedFiring() const { return lockedFiring; }
    void SetLockedFiring(bool value) { lockedFiring = value; }
    bool LockedMagazineEjection = false;
    bool LockedReload = false;

    Smeltry::Event<Gun*> OnActivated;
    Smeltry::Event<Gun*> OnDeactivated;
    Smeltry::Event<> OnFired;
    Smeltry::Event<Ammo*> OnAmmoFired;
    Smeltry::Event<> OnReload;
    Smeltry::Event<> OnEject;

    Smeltry::Ref<Weapons::GunHoldable> gunHoldable;
    Smeltry::Ref<GunStabilizer> stabilizer;
    Smeltry::Ref<Weapons::MagazineScanner> magazineScanner;
    Smeltry::Ref<Smeltry::Transform> magazineParent;
    Smeltry::Ref<HoldableItemControllerPositions> holdableItemControllerPositions;
    Smeltry::Ref<GhostItem> ghostGun;
    Utils::SmartTrigger trigger;

  protected:
    // The round chambered or next to fire.
    virtual Ammo* LoadedAmmo() const = 0;
    virtual void UpdateTriggerVisual(float triggerState) = 0;
    // Whether this frame's trigger fires. The kinds share one rule: a pull (or, for a gun that
    // fires while held, every frame it is held) fires when the gun is ready; a pull that cannot
    // fire clicks when the gun has nothing to fire, once for however long the trigger stays down.
    virtual bool TryToFire();
    // Fires for as long as the trigger is held, rather than once per pull.
    virtual bool FiresWhileHeld() const { return false; }
    // Whether a shot can leave now.
    virtual bool CanFireNow() const { return isReadyToFire; }
    // No magazine, or nothing left in it.
    virtual bool IsOutOfAmmo() const;
    virtual void Fire() = 0;
    // Starts the kind's ejection; `requiredAmmoCount` is what the offered magazine must show (-1:
    // a full one).
    virtual void EjectMagazine(int& requiredAmmoCount) = 0;
    virtual void HandleOnMagazineLoaded() = 0;

    // Posts the shot, fires the round, then raises OnFired and OnAmmoFired with the round read
    // again: kinds must not clear their chambered round before this returns.
    void DetonateLoadedAmmo();
    Magazine* LoadedMagazine() const { return loadedMagazine.Get(); }
    void SetLoadedMagazine(Magazine* magazine);
    void UpdateAmmoParameter();
    // Whether the magazine is on its way out; the ammo parameter reads 0 meanwhile.
    virtual bool IsEjectionUnderWay() const { return isEjecting; }

    // A member of this gun for a motion or a magazine to call back later, held by handle: a magazine
    // dropped just before its gun is destroyed (the end of a session) calls back into nothing.
    template <auto Method, class Self>
    static Smeltry::Action CallBack(Self* self) {
        return [gun = Smeltry::Ref<Self>(self)] {
            if (Self* alive = gun.Get()) (alive->*Method)();
        };
    }

    bool isReadyToFire = false;
    bool isReloading = false;
    bool isEjecting = false;

  private:
    void LoadMagazine(Magazine* magazine);
    void LogStateChange(const char* change) const;
    Smeltry::Task<> ForceReloadFlow(Smeltry::Action onComplete);

    Smeltry::Ref<Weapons::BulletImpactService> bulletImpactService;
    Config::GunStats stats;
    Smeltry::Ref<MagazineReloader> reloader;
    Smeltry::Ref<Magazine> loadedMagazine;
    bool lockedFiring = false;
    bool isActivated = false;
    // A held trigger on an empty gun has clicked; a release lets it click again.
    bool isOutOfAmmoSoundPlayed = false;
    Smeltry::Ref<const Config::GunConfig> gunConfig;
    Smeltry::Ref<PlayerBelt> playerBelt;
};

}  // namespace Grimhollow::Gameplay::Weapons
