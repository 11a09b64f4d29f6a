/*
 * Runs a fight as an async action: Exec ties it to the node in its context, hides the route, fills
 * the queue, then waits on the combat service and may show the route again. All waking passes
 * through SpawnGroup and SpawnZombie, whether it comes from the queue, the ignore-queue group or
 * ForceSpawn. A woken zombie gets an entry in activeZombies and a kill erases it; the number of
 * entries decides when ServeQueue may wake the next group. Update keeps serving the queue while
 * Exec is suspended.
 */
#include "mission/encounters/combat_encounter.h"

#include <algorithm>
#include <array>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "foundation/update/timer.h"
#include "mission/flow/combat_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_visualization_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Enemies::ZombieRig;

void CombatEncounter::ZombieSpawn::Describe(Smeltry::TypeBuilder<ZombieSpawn>& t) {
    // Zero is a valid delay: SpawnZombie starts a timer only above it and otherwise activates the
    // rig at once.
    t.Field("spawnDelay", &ZombieSpawn::spawnDelay).Min(0);
    t.Field("zombieRig", &ZombieSpawn::zombieRig);
}

void CombatEncounter::ZombieSpawnGroup::Describe(Smeltry::TypeBuilder<ZombieSpawnGroup>& t) {
    t.Field("spawns", &ZombieSpawnGroup::spawns);
}

CombatEncounter::CombatEncounter() = default;
CombatEncounter::~CombatEncounter() = default;

void CombatEncounter::Describe(Smeltry::TypeBuilder<CombatEncounter>& t) {
    t.Inject("combatService", &CombatEncounter::combatService);
    t.Inject("navNodeVisualizationService", &CombatEncounter::navNodeVisualizationService);
    // With a bound of 0, AvailableSlots could not rise above 0 and no group with a spawn in it
    // would leave the queue.
    t.Field("maxActiveZombies", &CombatEncounter::maxActiveZombies).Min(1);
    t.Field("mainZombieSpawnGroups", &CombatEncounter::mainZombieSpawnGroups);
    t.Field("ignoreQueueZombieSpawnGroup", &CombatEncounter::ignoreQueueZombieSpawnGroup);
    t.Field("stopNodeNetworkShowingAfterCombat", &CombatEncounter::stopNodeNetworkShowingAfterCombat);
}

std::vector<ZombieRig*> CombatEncounter::ActiveZombies() const {
    std::vector<ZombieRig*> zombies;
    for (const ActiveZombie& active : activeZombies) zombies.push_back(active.rig.Get());
    return zombies;
}

Smeltry::Task<> CombatEncounter::Exec(Tarsk::Utils::AsyncActions::ActionContext context) {
    NavNode* node = nullptr;
    context.TryGetContextualData<NavNode>(node);
    if (node == nullptr) co_return;
    currentNavNode = node;
    nodeSubscriptions.Add(node->OnPlayerLeft.Subscribe(this, &CombatEncounter::HandlePlayerLeftNode));
    if (NavNodeVisualizationService* route = navNodeVisualizationService.Get())
        route->HideNetworkFrom(node, false);
    // Skips the bound but still fills slots: five zombies under a bound of 4 leave 4 - 5 = -1, so
    // the queue waits until enough of them die.
    if (ignoreQueueZombieSpawnGroup) SpawnGroup(*ignoreQueueZombieSpawnGroup);
    QueueGroups(mainZombieSpawnGroups);
    // The first groups wake now, not at the next frame update: the completion check below looks at
    // once, and would find an empty fight. From then on the frame update serves the queue before
    // the frame's completion poll.
    ServeQueue();
    CombatService* combat = combatService.Get();
    if (combat == nullptr) co_return;
    // The raw pointer is not relied on across the wait; this reference is checked again
    // afterwards.
    const Smeltry::Ref<NavNode> nodeRef(node);
    const CombatResult result = co_await combat->AwaitCombatFinished();
    if (result == CombatResult::Fail || stopNodeNetworkShowingAfterCombat) co_return;
    // A player who has left meanwhile sees the route of the node they stand on now, not this one.
    if (currentNavNode.Get() == nullptr) co_return;
    NavNodeVisualizationService* route = navNodeVisualizationService.Get();
    if (route != nullptr && nodeRef.Get() != nullptr) route->ShowNetworkFrom(nodeRef.Get(), false);
}

// Drops null groups, but queues a group with bad spawns as it is. Those spawns still count towards
// its size and are logged again when SpawnGroup skips them: a group of three with one valid rig
// needs three free slots and then fills one.
void CombatEncounter::QueueGroups(const std::vector<std::shared_ptr<ZombieSpawnGroup>>& groups) {
    for (const std::shared_ptr<ZombieSpawnGroup>& group : groups) {
        if (!group) {
            Smeltry::Debug::LogError(kInvalidSpawnGroupsMessage, this);
            continue;
        }
        for (const std::shared_ptr<ZombieSpawn>& spawn : group->Spawns()) {
            if (!spawn) {
                Smeltry::Debug::LogError(kInvalidSpawnsMessage, this);
            } else if (spawn->ZombieRig() == nullptr) {
                Smeltry::Debug::LogError(kInvalidZombiesInGroupMessage, this);
            }
        }
        spawnGroupQueue.push_back(group);
    }
}

void CombatEncounter::Update() {
    DropFiredTimers();
    ServeQueue();
}

void CombatEncounter::ServeQueue() {
    while (!spawnGroupQueue.empty()) {
        // A copy of the pointer, so the group outlives its removal from the queue while it spawns.
        const std::shared_ptr<ZombieSpawnGroup> head = spawnGroupQueue.front();
        // Slots are read anew on each pass, since SpawnGroup fills them. With a bound of 4 and
        // groups of 3, 2 and 1, the first wakes, then 1 < 2 stops the loop, and the group of 1
        // waits too although it would fit. The cast keeps the comparison signed: as an unsigned
        // value, -1 slots would pass for a huge number.
        if (AvailableSlots() < static_cast<int>(head->Spawns().size())) return;
        spawnGroupQueue.pop_front();
        SpawnGroup(*head);
    }
}

void CombatEncounter::ForceSpawn(const std::shared_ptr<ZombieSpawnGroup>& group) {
    if (group) SpawnGroup(*group);
}

void CombatEncounter::ForceClearQueue() {
    CombatService* combat = combatService.Get();
    for (const std::shared_ptr<ZombieSpawnGroup>& group : spawnGroupQueue) {
        for (const std::shared_ptr<ZombieSpawn>& spawn : group->Spawns()) {
            if (spawn && combat != nullptr) combat->RemoveZombieFromCombat(spawn->ZombieRig());
        }
    }
    spawnGroupQueue.clear();
}

void CombatEncounter::SpawnGroup(const ZombieSpawnGroup& group) {
    for (const std::shared_ptr<ZombieSpawn>& spawn : group.Spawns()) {
        if (!spawn || spawn->ZombieRig() == nullptr) {
            Smeltry::Debug::LogError(kInvalidZombieSpawnMessage, this);
            continue;
        }
        SpawnZombie(*spawn);
    }
}

void CombatEncounter::SpawnZombie(const ZombieSpawn& spawn) {
    ZombieRig* rig = spawn.ZombieRig();
    const Smeltry::Ref<ZombieRig> zombie(rig);
    rig->SetActive();
    // The entry is made before any delay runs, so a zombie still waiting to act already takes up a
    // slot.
    ActiveZombie& active = activeZombies.emplace_back();
    active.rig = zombie;
    if (CombatService* combat = combatService.Get()) {
        const std::array<Smeltry::Ref<ZombieRig>, 1> one{zombie};
        combat->RegisterForCombat(one);
    }
    if (spawn.ActionDelay() > 0.0f) {
        auto& pending = timers.emplace_back(std::make_unique<PendingActivation>());
        pending->timer = std::make_unique<VORN::Utils::Timer>(spawn.ActionDelay());
        pending->timer->SetUseScaledTime(true);
        // Points at the heap object, which stays put when the vector grows; a captured reference
        // to the vector's element would not.
        PendingActivation* entry = pending.get();
        // Dropped from the list at the next update: the timer is still running its callback here.
        pending->timer->Start([entry, zombie] {
            entry->fired = true;
            if (ZombieRig* z = zombie.Get()) z->Activate();
        });
    } else {
        rig->Activate();
    }
    const Enemies::ZombieLogic* logic = rig->Logic();
    // A rig without logic or health gets no listener, and a kill heard here is what frees a slot.
    if (Enemies::ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr) {
        active.killed = health->OnKilled.Add(
            this, [this, zombie](const Damage::ZombieDamageInfo&) { HandleZombieKilled(zombie); });
    }
}

// Frees the slot but wakes nobody; the next Update serves the queue. An unknown zombie is ignored.
void CombatEncounter::HandleZombieKilled(const Smeltry::Ref<ZombieRig>& zombie) {
    const auto it = std::find_if(activeZombies.begin(), activeZombies.end(),
                                 [&zombie](const ActiveZombie& active) { return active.rig == zombie; });
    if (it == activeZombies.end()) return;
    it->killed.Unsubscribe();
    activeZombies.erase(it);
}

void CombatEncounter::HandlePlayerLeftNode() {
    nodeSubscriptions.Clear();
    // Cleared before zombies are taken out of combat, because that can let the awaited fight end,
    // and Exec must then find no current node and leave the route alone.
    currentNavNode = nullptr;
    CombatService* combat = combatService.Get();
    for (const ActiveZombie& active : activeZombies) {
        ZombieRig* rig = active.rig.Get();
        if (rig == nullptr) continue;
        rig->Cleanup();
        rig->GetTrellin()->SetActive(false);
        // A zombie taken off stage can no longer be killed, so it must not hold later fights open.
        if (combat != nullptr) combat->RemoveZombieFromCombat(rig);
    }
    ForceClearQueue();
}

void CombatEncounter::DropFiredTimers() {
    std::erase_if(timers, [](const std::unique_ptr<PendingActivation>& pending) { return pending->fired; });
}

void CombatEncounter::OnDestroy() {
    // The callbacks write through raw pointers to these entries, so the timers stop before the
    // entries are freed.
    for (const std::unique_ptr<PendingActivation>& pending : timers) pending->timer->Stop();
    timers.clear();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions

namespace Gameplay::NavNodes::Actions {

void ShowCombatEncounterZombiesAction::Describe(Smeltry::TypeBuilder<ShowCombatEncounterZombiesAction>& t) {
    t.Field("combatEncounter", &ShowCombatEncounterZombiesAction::combatEncounter);
}

// Bad entries are passed over silently here; QueueGroups logs them once the fight starts.
void ShowCombatEncounterZombiesAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    const auto* encounter = combatEncounter.Get();
    if (encounter == nullptr || encounter->MainZombieSpawnGroups().empty()) return;
    const auto& first = encounter->MainZombieSpawnGroups().front();
    if (!first) return;
    for (const auto& spawn : first->Spawns()) {
        if (spawn && spawn->ZombieRig() != nullptr) spawn->ZombieRig()->SetActive();
    }
}

}  // namespace Gameplay::NavNodes::Actions
