#pragma once

#include <glm/vec3.hpp>

#include "combat/guns/gun.h"

namespace Grimhollow::Gameplay::Weapons {

class Cartridge;
class RevolverAnimator;

// Double action: each pull turns the cylinder and drops the hammer on the next chamber, and the
// trigger has to be released before the next shot. The cylinder's cartridges are its magazine;
// spent cases stay in it until the cylinder swings out and throws them all.
class RevolverGun : public Gun {
    SMELTRY_TYPE(RevolverGun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<RevolverGun>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;
    int RemainingAmmo() const override;

    Smeltry::Ref<RevolverAnimator> animator;
    glm::vec3 caseEjectionVelocity{0.0f, 0.0f, -1.0f};

  protected:
    Ammo* LoadedAmmo() const override;
    void UpdateTriggerVisual(float triggerState) override;
    bool TryToFire() override;
    void Fire() override;
    void EjectMagazine(int& requiredAmmoCount) override;
    void HandleOnMagazineLoaded() override;

  private:
    void TryDetonateLoadedAmmo();
    void HandleOnEjection();
    void HandleOnOpened();
    void HandleOnClosed();

    Smeltry::Ref<Cartridge> loadedCartridge;
};

}  // namespace Grimhollow::Gameplay::Weapons
