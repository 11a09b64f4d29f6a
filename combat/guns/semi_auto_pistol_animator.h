#pragma once

#include "combat/guns/single_cartridge_animator.h"

namespace Grimhollow::Gameplay::Weapons {

// The pistol's slide, played by its authored state machine: fire, then load the next cartridge or
// lock the slide back; entering the ready state tells the gun it may fire again.
class SemiAutoPistolAnimator : public SingleCartridgeAnimator {
    SMELTRY_TYPE(SemiAutoPistolAnimator, SingleCartridgeAnimator)

  public:
    static constexpr const char* FIRE = "FIRE";
    static constexpr const char* LOAD_AMMO = "LOAD_AMMO";
    static constexpr const char* LOCK_SLIDE = "LOCK_SLIDE";
    static constexpr const char* INIT = "INIT";
    static constexpr const char* HAS_AMMO_IN_CHAMBER = "HAS_AMMO_IN_CHAMBER";
    static constexpr const char* DEFAULT_IDLE = "DEFAULT_IDLE";

    static void Describe(Smeltry::TypeBuilder<SemiAutoPistolAnimator>&) {}

    // Puts the slide forward on a chambered round at once.
    void Init();
    void LoadAmmo(Smeltry::Action readyToFire);
    void LockSlide();

  protected:
    std::string FireCallbackIdentifier() const override { return "Fire"; }
    void PlayFireAnimation() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Action onReadyToFire;
};

}  // namespace Grimhollow::Gameplay::Weapons
