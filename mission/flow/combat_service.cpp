/*
 * Keeps the list of zombies that must still die and turns its emptying, or the player's death,
 * into the result of an awaited fight. RegisterForCombat fills the list; a zombie's kill event or
 * a removal by hand takes entries out. The waiting coroutine is not told of these changes but
 * polls the list and the death flag. Nothing here resets that flag, so once it is set every later
 * wait ends as a failure too.
 */
#include "mission/flow/combat_service.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "debug/debug_canvas.h"
#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/player_health_service.h"

namespace Grimhollow::Gameplay {

void CombatService::Describe(Smeltry::TypeBuilder<CombatService>& t) {
    t.Inject("playerHealthService", &CombatService::playerHealthService);
}

void CombatService::HandleDependencyInjectionComplete() {
    if (PlayerHealthService* health = playerHealthService.Get()) {
        playerKilledSubscriptions.Add(
            health->OnPlayerKilled.Subscribe(this, &CombatService::HandlePlayerKilled));
    }
}

void CombatService::HandlePlayerKilled() {
    playerKilledSubscriptions.Clear();
    playerWasKilled = true;
}

void CombatService::RegisterForCombat(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies) {
    for (const Smeltry::Ref<Enemies::ZombieRig>& zombie : zombies) {
        Enemies::ZombieRig* rig = zombie.Get();
        if (rig == nullptr || rig->Data().IsDead()) continue;
        const Enemies::ZombieLogic* logic = rig->Logic();
        // A rig with no logic counts as not blocking, so zombies have to be registered after their
        // logic is attached or they don't hold the fight.
        if (logic == nullptr || !logic->RequiresKillBeforeAdvance()) continue;
        enemiesInCombat.push_back(zombie);
        if (Enemies::ZombieHealth* health = logic->Health()) {
            killSubscriptions.Add(health->OnKilled.Add(
                this, [this, zombie](const Damage::ZombieDamageInfo&) { RemoveFromCombat(zombie); }));
        }
    }
    OnZombiesRegisteredForCombat.Invoke(zombies);
}

void CombatService::RemoveZombieFromCombat(Enemies::ZombieRig* zombie) {
    RemoveFromCombat(Smeltry::Ref<Enemies::ZombieRig>(zombie));
}

void CombatService::RemoveFromCombat(const Smeltry::Ref<Enemies::ZombieRig>& zombie) {
    // Takes out one entry and ignores a zombie that is not listed, so a kill that follows a
    // removal by hand changes nothing.
    const auto it = std::find(enemiesInCombat.begin(), enemiesInCombat.end(), zombie);
    if (it != enemiesInCombat.end()) enemiesInCombat.erase(it);
}

Smeltry::Task<CombatResult> CombatService::AwaitCombatFinished() {
    // The service may be gone before the fight is (its session ended under a waiting encounter):
    // the wait then ends as cancelled, which stops the awaiting flow quietly.
    const Smeltry::Ref<CombatService> self(this);
    const auto finished = [self] { return self.Get() == nullptr || self->IsCombatFinished(); };
    co_await Smeltry::WaitUntil(finished);
    if (self.Get() == nullptr) throw Smeltry::OperationCanceledException();
    OnCombatComplete.Invoke();
    // The death flag outranks the empty list: a player who dies in the same frame as the last
    // zombie gets Fail.
    co_return playerWasKilled ? CombatResult::Fail : CombatResult::Success;
}

void CombatService::Update() {
    logLine.clear();
    fmt::format_to(std::back_inserter(logLine), "Current Enemies in combat: {0}\r\n", enemiesInCombat.size());
    Debug::DebugCanvas::Log(LOG_CATEGORY, logLine);
}

}  // namespace Grimhollow::Gameplay
