#pragma once

#include "combat/guns/single_cartridge_gun.h"

namespace Grimhollow::Gameplay::Weapons {

// Fires once per press; the slide chambers the next cartridge after each shot and locks back
// after the last. A reload with a cartridge still chambered keeps it.
class SemiAutoPistol : public SingleCartridgeGun {
    SMELTRY_TYPE(SemiAutoPistol, SingleCartridgeGun)

  public:
    static void Describe(Smeltry::TypeBuilder<SemiAutoPistol>&) {}

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;

  protected:
    bool TryToFire() override;
    void Fire() override;
    void HandleOnMagazineLoaded() override;
    IGenericGunAnimator* Animator() const override { return nullptr; }
    void HandleOnFireComplete() override;

  private:
    void HandleOnAmmoLoaded() { isReadyToFire = true; }
};

}  // namespace Grimhollow::Gameplay::Weapons
