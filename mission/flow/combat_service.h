#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/flow/combat_result.h"
#include "mission/session/i_update_receiver.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay {

class PlayerHealthService;

// Knows which zombies must die before the player may move on, and lets an encounter await the end
// of its fight: it ends when none of them is left alive, or as a failure once the player has died.
class CombatService final : public Smeltry::Object,
                            public IUpdateReceiver,
                            public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(CombatService, Smeltry::Object)

  public:
    static constexpr const char* LOG_CATEGORY = "Combat";

    static void Describe(Smeltry::TypeBuilder<CombatService>& t);

    // Adds the living zombies that hold the player at the node; the event hears every zombie passed.
    void RegisterForCombat(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies);
    void RemoveZombieFromCombat(Enemies::ZombieRig* zombie);
    // Completes at the first frame's poll with no zombie left to kill (at once if there is none) or
    // with the player dead. Knows nothing of an encounter's queued groups.
    Smeltry::Task<CombatResult> AwaitCombatFinished();

    // The zombies that must still die, in registration order.
    const std::vector<Smeltry::Ref<Enemies::ZombieRig>>& EnemiesInCombat() const { return enemiesInCombat; }

    // Shows the count on the debug overlay's log.
    void Update() override;
    void HandleDependencyInjectionComplete() override;

    Smeltry::Event<> OnCombatComplete;
    Smeltry::Event<std::span<const Smeltry::Ref<Enemies::ZombieRig>>> OnZombiesRegisteredForCombat;

  private:
    void HandlePlayerKilled();
    void RemoveFromCombat(const Smeltry::Ref<Enemies::ZombieRig>& zombie);
    bool IsCombatFinished() const { return enemiesInCombat.empty() || playerWasKilled; }

    Smeltry::Ref<PlayerHealthService> playerHealthService;
    std::vector<Smeltry::Ref<Enemies::ZombieRig>> enemiesInCombat;
    bool playerWasKilled = false;
    // Kept for the service's life: a zombie's kill handler stays as long as the zombie does.
    Smeltry::Subscriptions killSubscriptions;
    // The player's death is heard once.
    Smeltry::Subscriptions playerKilledSubscriptions;
    // The overlay line, rebuilt in place each frame.
    std::string logLine;
};

}  // namespace Grimhollow::Gameplay
