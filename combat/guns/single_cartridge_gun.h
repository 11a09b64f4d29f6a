#pragma once

#include <glm/vec3.hpp>

#include "combat/guns/gun.h"

namespace Grimhollow::Gameplay::Weapons {

class Cartridge;
class IGenericGunAnimator;

// A gun that chambers one cartridge at a time from a detachable magazine and whose mechanism an
// IGenericGunAnimator plays.
class SingleCartridgeGun : public Gun {
    SMELTRY_TYPE(SingleCartridgeGun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<SingleCartridgeGun>& t);

    int RemainingAmmo() const override;

    Smeltry::Ref<Smeltry::Transform> bulletLaunchPoint;
    glm::vec3 caseEjectionVelocity{0.0f};

  protected:
    Ammo* LoadedAmmo() const override;
    void UpdateTriggerVisual(float triggerState) override;
    void EjectMagazine(int& requiredAmmoCount) override;
    // The mechanism's animator; none plays each cycle at once.
    virtual IGenericGunAnimator* Animator() const = 0;
    virtual void HandleOnFireComplete() = 0;

    // Chambers the magazine's next cartridge; an empty magazine gives the dry-fire sound.
    bool TryLoadAmmo();
    void PlayFireAnimationAndDetonateLoadedAmmo();
    Cartridge* LoadedCartridge() const { return loadedCartridge.Get(); }

  private:
    void ThrowCase();
    void HandleMagazineEjected();

    Smeltry::Ref<Cartridge> loadedCartridge;
};

}  // namespace Grimhollow::Gameplay::Weapons
