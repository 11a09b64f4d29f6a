#pragma once

#include <vector>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}

namespace Grimhollow::Gameplay::Weapons {
class Ammo;
}

namespace Grimhollow::Gameplay::Services {

// Turns every round the player fires into one hit-or-miss report, when the round stops flying (a
// shell once, at its first pellet to hit or its last to miss).
class AccuracyService final : public Smeltry::Object,
                              public Sockwell::IDependencyInjectionCompleteHandler,
                              public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(AccuracyService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<AccuracyService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    Smeltry::Event<bool> OnHit;

  private:
    void HandleAnyGunFired(Weapons::Ammo* ammo);
    // A fired round's flight is over: true when it stopped on a bullet target.
    void HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool isHit);

    // Rounds come back from their magazine's pool shot after shot, so each is listened to once and
    // for good; its shots not yet reported say whether a stop is one to report. A gone round's
    // place goes to the next new one; the list has room for the rounds of a loadout from the
    // start, so a round's first shot in a fight allocates nothing.
    struct WatchedRound {
        Smeltry::Ref<Weapons::Ammo> round;
        int unreportedShots = 0;
        Smeltry::Subscription stopped;
    };

    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    std::vector<WatchedRound> watchedRounds;
    WatchedRound* Watched(const Weapons::Ammo* ammo);
    Smeltry::Subscriptions gunSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Services
