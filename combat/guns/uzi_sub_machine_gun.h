#pragma once

#include "combat/guns/single_cartridge_gun.h"

namespace Grimhollow::Gameplay::Weapons {

class UziSubMachineGunAnimator;

// An open-bolt gun fired while the trigger is held: the bolt rests back and each shot's forward
// swing picks its cartridge from the magazine, so nothing is chambered between shots. The empty
// gun gives its dry-fire sound once per hold; a bolt that went forward on an empty magazine has to
// be cocked by a reload before the gun fires again.
class UziSubMachineGun : public SingleCartridgeGun {
    SMELTRY_TYPE(UziSubMachineGun, SingleCartridgeGun)

  public:
    static void Describe(Smeltry::TypeBuilder<UziSubMachineGun>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;
    int RemainingAmmo() const override;

    Smeltry::Ref<UziSubMachineGunAnimator> animator;

  protected:
    bool FiresWhileHeld() const override { return true; }
    // Counts the chambered round too.
    bool IsOutOfAmmo() const override { return RemainingAmmo() <= 0; }
    void Fire() override;
    void HandleOnMagazineLoaded() override;
    IGenericGunAnimator* Animator() const override;
    void HandleOnFireComplete() override { isReadyToFire = true; }

  private:
    void HandleLoadAmmo();
    // Pulls the bolt back; the gun is ready when it is there.
    void PlayCocking();
    void HandleOnCocked() { isReadyToFire = true; }
};

}  // namespace Grimhollow::Gameplay::Weapons
