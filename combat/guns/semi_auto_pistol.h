#pragma once

#include "combat/guns/single_cartridge_gun.h"

namespace Grimhollow::Gameplay::Weapons {

class SemiAutoPistolAnimator;

// Fires once per press; the slide chambers the next cartridge after each shot and locks back
// after the last. A reload with a cartridge still chambered keeps it.
class SemiAutoPistol : public SingleCartridgeGun {
    SMELTRY_TYPE(SemiAutoPistol, SingleCartridgeGun)

  public:
    static void Describe(Smeltry::TypeBuilder<SemiAutoPistol>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;

    Smeltry::Ref<SemiAutoPistolAnimator> animator;

  protected:
    void Fire() override;
    void HandleOnMagazineLoaded() override;
    IGenericGunAnimator* Animator() const override;
    void HandleOnFireComplete() override;

  private:
    // Runs the slide forward onto the chambered cartridge; the gun is ready when it gets there.
    void PlayLoadAmmo();
    void HandleOnAmmoLoaded() { isReadyToFire = true; }
};

}  // namespace Grimhollow::Gameplay::Weapons
