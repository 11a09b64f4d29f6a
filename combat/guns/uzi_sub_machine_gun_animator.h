#pragma once

#include "combat/guns/single_cartridge_animator.h"

namespace Grimhollow::Gameplay::Weapons {

// The open bolt of the submachine gun, played by its authored state machine: cocking pulls the
// bolt back, a shot lets it swing forward onto the magazine and the fire state brings it back.
class UziSubMachineGunAnimator : public SingleCartridgeAnimator {
    SMELTRY_TYPE(UziSubMachineGunAnimator, SingleCartridgeAnimator)

  public:
    static constexpr const char* FIRE = "FIRE";
    static constexpr const char* COCKING = "COCKING";
    static constexpr const char* HAMMER_SWING = "HAMMER_SWING";
    static constexpr const char* OUT_OF_AMMO = "OUT_OF_AMMO";

    static void Describe(Smeltry::TypeBuilder<UziSubMachineGunAnimator>&) {}

    void PlayCocking(Smeltry::Action readyToFire);
    // `ammoLoaded` runs when the swinging bolt reaches the magazine.
    void PlayHammerSwing(Smeltry::Action ammoLoaded);
    void PlayOutOfAmmo();

  protected:
    std::string FireCallbackIdentifier() const override { return "Fire"; }
    void PlayFireAnimation() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Action onReadyToFire;
    Smeltry::Action onAmmoLoaded;
};

}  // namespace Grimhollow::Gameplay::Weapons
