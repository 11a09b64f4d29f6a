#pragma once

#include "combat/guns/collision_laser.h"
#include "engine/event/subscriptions.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// The gun's laser sight: only with the Apprentice perk, and then on while the gun is in hand.
class GunLaser : public CollisionLaser, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(GunLaser, CollisionLaser)

  public:
    static void Describe(Smeltry::TypeBuilder<GunLaser>& t);

    void HandleDependencyInjectionComplete() override;

  protected:
    void OnEnable() override;

  private:
    void HandleGunActivated(Gun*);
    void HandleGunDeactivated(Gun*);

    Smeltry::Ref<ILoadoutService> loadoutService;
    // The gun above, heard from the first enable on.
    Smeltry::Subscriptions gunSubscriptions;
    bool hasPerk = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
