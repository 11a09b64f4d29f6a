#pragma once

#include "combat/guns/single_cartridge_gun.h"

namespace Grimhollow::Gameplay::Weapons {

class AutomaticGunAnimator;

// Fires while the trigger is held, once per fire cycle of its animator; the empty gun gives its
// dry-fire sound once per hold. The magazine leaves only after the gun's own eject motion.
class AutomaticGun : public SingleCartridgeGun {
    SMELTRY_TYPE(AutomaticGun, SingleCartridgeGun)

  public:
    static void Describe(Smeltry::TypeBuilder<AutomaticGun>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;

    Smeltry::Ref<AutomaticGunAnimator> animator;

  protected:
    bool FiresWhileHeld() const override { return true; }
    void Fire() override;
    void EjectMagazine(int& requiredAmmoCount) override;
    void HandleOnMagazineLoaded() override;
    IGenericGunAnimator* Animator() const override;
    void HandleOnFireComplete() override;

    // From the accepted request on: the magazine is still seated while the gun's own eject motion
    // plays, yet it is already leaving.
    bool IsEjectionUnderWay() const override;

  private:
    void HandleOnEjectMotionEnded();
    void HandleOnMagazineInserted();
    void HandleOnAmmoLoaded();

    bool isEjectMotionPlaying = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
