/*
 * Rolls for a currency drop, takes a pickup from a pool and keeps the running total and combo
 * bonus as pickups are collected. Injection completion must come first: it decides whether loot is
 * off, registers the prefab and reads the perks that later calls rely on. TrySpawnLoot then
 * subscribes to each dropped node, and HandleCollected does the counting, starts the feedback,
 * informs the mission tasks and drops that subscription.
 */
#include "mission/loot/loot_service.h"

#include <any>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/pooling/prefab_pool.h"
#include "mission/loot/loot_nodes.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay {

LootService::LootService() : lootPool(std::make_unique<Tarsk::Utils::Pooling::PrefabPool>()) {}
LootService::~LootService() = default;

void LootService::Describe(Smeltry::TypeBuilder<LootService>& t) {
    t.Inject("loadoutService", &LootService::loadoutService);
    t.Inject("missionTaskService", &LootService::missionTaskService);
    t.Inject("missionConfigAccessService", &LootService::missionConfigAccessService);
}

void LootService::HandleDependencyInjectionComplete() {
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    isLootDisabled = Save::SaveGameData::Instance()->IsArcadeMode() ||
                     (mission != nullptr && (mission->IsInvitational() || mission->IsTutorial()));
    // Returning here leaves the prefab unset and the pool without a registration, which
    // TrySpawnLoot guards against with its first check.
    if (isLootDisabled) return;
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Smeltry::Trellin* prefab = library != nullptr ? library->CurrencyLootNode() : nullptr;
    currencyLootPrefab = prefab != nullptr ? prefab->GetComponent<Loot::CurrencyLootNode>() : nullptr;
    if (Loot::CurrencyLootNode* node = currencyLootPrefab.Get()) {
        auto config = std::make_shared<Tarsk::Utils::Pooling::PrefabPoolConfig>();
        // The nodes manage their own visibility: a drop shows them after a delay and the end of
        // their feedback hides them, so the pool must not toggle them.
        config->AutoActivateAndDeactivate = false;
        config->OnInstantiated = [](Smeltry::Component* instance) {
            // Pooled nodes survive scene loads, so they stay until HandleDependenciesDestroyed
            // destroys the pool.
            Smeltry::Object::DontDestroyOnLoad(instance->GetTrellin());
        };
        lootPool->RegisterPrefab(node, POOL_SIZE, config);
    }
    if (const ILoadoutService* loadouts = loadoutService.Get()) {
        hasLootScavenger = loadouts->HasPerk(Config::PerkType::LootScavenger);
        isHardMode = loadouts->HasPerk(Config::PerkType::HardMode);
    }
}

void LootService::HandleDependenciesDestroyed() {
    // The subscriptions lead back to this service and go before the nodes they listen to.
    collections.clear();
    lootPool->Destroy();
}

void LootService::TrySpawnLoot(float currencyChance, const glm::vec3& position) {
    if (isLootDisabled || currencyLootPrefab.Get() == nullptr) return;
    // The doubled value is not clamped: 0.6 becomes 1.2, which no roll between 0 and 1 exceeds, so
    // the drop is certain.
    const float chance = hasLootScavenger ? currencyChance * 2.0f : currencyChance;
    if (Smeltry::Random::Range(0.0f, 1.0f) > chance) return;
    Loot::CurrencyLootNode* node = lootPool->Create(currencyLootPrefab.Get());
    if (node == nullptr) return;
    node->Drop(position);
    collections[node->GetInstanceID()] = node->OnCollected.Add(
        this, [this](Loot::AbstractLootNode* collected, bool isHit) { HandleCollected(collected, isHit); });
}

void LootService::HandleCollected(Loot::AbstractLootNode* node, bool isHit) {
    const Smeltry::InstanceId id = node->GetInstanceID();
    // With the perk, three shots in a row give 1, 2, 3 and a landing resets to 0. Without it, a
    // shot gives 1 however many came before.
    currencyBonus = isHit ? (hasLootScavenger ? currencyBonus + 1 : 1) : 0;
    // Raised before the total is updated, so a listener that reads TotalCollectedCurrency still
    // sees the sum without this pickup.
    OnCurrencyCollected.Invoke(currencyBonus);
    const int amount = node->Amount() + currencyBonus;
    totalCollectedCurrency += amount;
    if (auto* currency = dynamic_cast<Loot::CurrencyLootNode*>(node)) {
        // Hard mode passes 0 to hide the number. The total above still grows by the real amount,
        // and the node still ends through its feedback.
        currency->PlayFeedback(isHardMode ? 0 : amount, isHit);
    }
    if (MissionTasks::MissionTaskService* tasks = missionTaskService.Get()) {
        tasks->ProcessMissionTaskEvent(MissionTasks::MissionTaskEvent::LootCollected,
                                       MissionTasks::MissionTaskEventArgs(static_cast<int>(amount)));
        // Sent for landings too, with a bonus of 0, so the tasks also learn when a streak ends.
        if (hasLootScavenger) {
            tasks->ProcessMissionTaskEvent(
                MissionTasks::MissionTaskEvent::LootCombo,
                MissionTasks::MissionTaskEventArgs(static_cast<int>(currencyBonus)));
        }
    }
    // This drops the subscription whose handler is running now, so it comes after all other work.
    collections.erase(id);
}

}  // namespace Grimhollow::Gameplay
