/*
 * Declares a gun that keeps its own record of the shell in each barrel, and overrides the base
 * class's loading, firing and ejecting steps to work on that record.
 */
#pragma once

#include <glm/vec3.hpp>

#include "combat/guns/gun.h"

namespace Grimhollow::Gameplay::Weapons {

class DoubleBarrelShotgunAnimator;
class Shell;

// Two barrels fired left then right, one press each, with no fire cycle in between; ejecting
// breaks it open and throws every shell.
class DoubleBarrelShotgun : public Gun {
    SMELTRY_TYPE(DoubleBarrelShotgun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<DoubleBarrelShotgun>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;
    int RemainingAmmo() const override;

    Smeltry::Ref<DoubleBarrelShotgunAnimator> animator;
    Smeltry::Ref<Smeltry::Transform> bulletLaunchPointLeft;
    Smeltry::Ref<Smeltry::Transform> bulletLaunchPointRight;
    // Turned by the barrels' rotation when the shells are thrown: mostly backwards along z,
    // slightly up.
    glm::vec3 shellEjectionVelocity{0.0f, 0.2f, -2.0f};

  protected:
    Ammo* LoadedAmmo() const override;
    void UpdateTriggerVisual(float triggerState) override;
    bool CanFireNow() const override { return isReadyToFire && !isReloading; }
    void Fire() override;
    void EjectMagazine(int& requiredAmmoCount) override;
    void HandleOnMagazineLoaded() override;

  private:
    void LoadBarrels();
    void HandleOnEjection();
    void HandleOnOpened();
    void HandleOnClosed();

    Smeltry::Ref<Shell> loadedShellLeft;
    Smeltry::Ref<Shell> loadedShellRight;
    // Set by Fire and handed out by LoadedAmmo; it keeps the last fired shell until the next shot
    // or ejection.
    Smeltry::Ref<Shell> nextShellToFire;
    // Cleared by the left shot and set again when the gun closes.
    bool isOnLeftBarrel = true;
};

}  // namespace Grimhollow::Gameplay::Weapons
