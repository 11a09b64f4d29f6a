#pragma once

#include <glm/vec3.hpp>

#include "combat/guns/gun.h"

namespace Grimhollow::Gameplay::Weapons {

class SemiAutoShotgunAnimator;
class Shell;

// Fires once per press from a tube magazine. Opening the tube drops nothing: the shells still in
// it are counted, the belt offers only the missing ones and any surplus goes back to the reserve.
// Ejection is locked through every shot cycle, and after a reload that found a shell chambered.
class SemiAutoShotgun : public Gun {
    SMELTRY_TYPE(SemiAutoShotgun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<SemiAutoShotgun>& t);

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override;
    int RemainingAmmo() const override;

    Smeltry::Ref<SemiAutoShotgunAnimator> animator;
    Smeltry::Ref<Smeltry::Transform> bulletLaunchPoint;
    glm::vec3 caseEjectionVelocity{0.0f, 0.0f, -1.0f};

  protected:
    Ammo* LoadedAmmo() const override;
    void UpdateTriggerVisual(float triggerState) override;
    bool CanFireNow() const override { return isReadyToFire && !isReloading && IsShellChambered(); }
    void Fire() override;
    void EjectMagazine(int& requiredAmmoCount) override;
    void HandleOnMagazineLoaded() override;

  private:
    bool TryLoadAmmo();
    bool IsShellChambered() const;
    bool ReserveIsEmpty() const;
    void HandleOnAmmoEjection();
    void HandleOnFireComplete();
    void HandleOnAmmoLoaded();
    void HandleOnReadyToReload();
    void HandleOnShellInserted();
    void HandleAllAmmoInserted();
    void HandleReloadFinished();

    Smeltry::Ref<Shell> loadedShell;
    int totalEjectedShells = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
