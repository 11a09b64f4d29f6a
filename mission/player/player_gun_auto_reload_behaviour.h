#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_system.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Gameplay {

// The Apprentice perk: an empty gun in hand drops its magazine on one tick and takes the next one
// from the belt on a later tick, without the player doing anything. Ticks come from the scheduler
// only while the gun is active.
class PlayerGunAutoReloadBehaviour : public Smeltry::Cogwork,
                                     public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(PlayerGunAutoReloadBehaviour, Smeltry::Cogwork)

  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;

    static void Describe(Smeltry::TypeBuilder<PlayerGunAutoReloadBehaviour>&) {}

    void Init(Rank updateRank, Weapons::Gun* targetGun);
    void DistributedUpdate() override;
    bool IsRegistered() const { return updateQueueIndex >= 0; }

  protected:
    void OnDestroy() override;

  private:
    void HandleGunActivated(Weapons::Gun* gun);
    void HandleGunDeactivated(Weapons::Gun* gun);
    void Unregister();

    Rank rank = Rank::Lowest;
    int updateQueueIndex = -1;
    Smeltry::Ref<Weapons::Gun> gun;
};

}  // namespace Grimhollow::Gameplay
