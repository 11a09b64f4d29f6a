#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace VORN::Utils {
class Timer;
}

namespace Grimhollow::Gameplay {
class CombatService;
class NavNodeVisualizationService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// A fight at a node: wakes the scene's parked zombies in authored groups, never more than a bound
// at once, and holds the node's actions until every zombie that must die is dead or the player is.
// The route ahead hides while it runs and shows again after a win.
class CombatEncounter : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(CombatEncounter, Smeltry::Cogwork)

  public:
    static constexpr const char* kInvalidSpawnGroupsMessage = "Invalid spawn groups detected!";
    static constexpr const char* kInvalidSpawnsMessage = "Invalid spawns detected!";
    static constexpr const char* kInvalidZombiesInGroupMessage = "Invalid zombies in spawn group detected!";
    static constexpr const char* kInvalidZombieSpawnMessage = "Invalid zombie spawn detected!";

    // One zombie of a group and how long after waking it starts to act.
    class ZombieSpawn {
        SMELTRY_TYPE(ZombieSpawn, void)

      public:
        virtual ~ZombieSpawn() = default;
        static void Describe(Smeltry::TypeBuilder<ZombieSpawn>& t);
        float ActionDelay() const { return spawnDelay; }
        Enemies::ZombieRig* ZombieRig() const { return zombieRig.Get(); }

        float spawnDelay = 0.0f;
        Smeltry::Ref<Enemies::ZombieRig> zombieRig;
    };

    // Zombies woken together.
    class ZombieSpawnGroup {
        SMELTRY_TYPE(ZombieSpawnGroup, void)

      public:
        virtual ~ZombieSpawnGroup() = default;
        static void Describe(Smeltry::TypeBuilder<ZombieSpawnGroup>& t);
        const std::vector<std::shared_ptr<ZombieSpawn>>& Spawns() const { return spawns; }

        std::vector<std::shared_ptr<ZombieSpawn>> spawns;
    };

    CombatEncounter();
    ~CombatEncounter() override;
    static void Describe(Smeltry::TypeBuilder<CombatEncounter>& t);

    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;
    // Wakes the group now, past the bound and the queue.
    void ForceSpawn(const std::shared_ptr<ZombieSpawnGroup>& group);
    // Drops every queued group and takes its zombies out of the fight.
    void ForceClearQueue();

    const std::vector<std::shared_ptr<ZombieSpawnGroup>>& MainZombieSpawnGroups() const {
        return mainZombieSpawnGroups;
    }
    int AvailableSlots() const { return maxActiveZombies - static_cast<int>(activeZombies.size()); }
    std::size_t QueuedGroups() const { return spawnGroupQueue.size(); }
    std::size_t PendingActivations() const { return timers.size(); }
    std::vector<Enemies::ZombieRig*> ActiveZombies() const;
    NavNode* CurrentNavNode() const { return currentNavNode.Get(); }

    int maxActiveZombies = 4;
    std::vector<std::shared_ptr<ZombieSpawnGroup>> mainZombieSpawnGroups;
    std::shared_ptr<ZombieSpawnGroup> ignoreQueueZombieSpawnGroup;
    bool stopNodeNetworkShowingAfterCombat = false;

  protected:
    // Serves the queue: groups wake whole, strictly in order.
    void Update() override;
    void OnDestroy() override;

  private:
    struct ActiveZombie {
        Smeltry::Ref<Enemies::ZombieRig> rig;
        Smeltry::Subscription killed;
    };
    struct PendingActivation {
        std::unique_ptr<VORN::Utils::Timer> timer;
        bool fired = false;
    };

    void QueueGroups(const std::vector<std::shared_ptr<ZombieSpawnGroup>>& groups);
    void SpawnGroup(const ZombieSpawnGroup& group);
    void SpawnZombie(const ZombieSpawn& spawn);
    void HandleZombieKilled(const Smeltry::Ref<Enemies::ZombieRig>& zombie);
    void HandlePlayerLeftNode();
    void ServeQueue();
    void DropFiredTimers();

    Smeltry::Ref<CombatService> combatService;
    Smeltry::Ref<NavNodeVisualizationService> navNodeVisualizationService;
    std::vector<ActiveZombie> activeZombies;
    std::deque<std::shared_ptr<ZombieSpawnGroup>> spawnGroupQueue;
    std::vector<std::unique_ptr<PendingActivation>> timers;
    Smeltry::Ref<NavNode> currentNavNode;
    Smeltry::Subscriptions nodeSubscriptions;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions

namespace Gameplay::NavNodes::Actions {

// Puts the first group of an encounter on stage ahead of the fight, without waking or counting it.
class ShowCombatEncounterZombiesAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ShowCombatEncounterZombiesAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShowCombatEncounterZombiesAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Grimhollow::Gameplay::NavNodes::Actions::CombatEncounter> combatEncounter;
};

}  // namespace Gameplay::NavNodes::Actions
