#pragma once

#include <memory>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace Tarsk::Utils::Pooling {
class PrefabPool;
}
namespace Grimhollow::Gameplay::MissionTasks {
class MissionTaskService;
}

namespace Grimhollow::Gameplay {

class ILoadoutService;
class MissionConfigAccessService;

namespace Loot {
class AbstractLootNode;
class CurrencyLootNode;
}  // namespace Loot

// Drops currency where zombies die and counts what the player collects, with a combo bonus for
// shots in a row under the loot perk. Off in arcade runs, tutorials and invitationals.
class LootService final : public Smeltry::Object,
                          public Sockwell::IDependencyInjectionCompleteHandler,
                          public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(LootService, Smeltry::Object)

  public:
    static constexpr int POOL_SIZE = 10;

    LootService();
    ~LootService() override;
    static void Describe(Smeltry::TypeBuilder<LootService>& t);

    // `currencyChance` in 0..1, doubled with the loot perk.
    void TrySpawnLoot(float currencyChance, const glm::vec3& position);
    int TotalCollectedCurrency() const { return totalCollectedCurrency; }
    bool IsLootDisabled() const { return isLootDisabled; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    // The new combo bonus, at every collection.
    Smeltry::Event<int> OnCurrencyCollected;

  private:
    void HandleCollected(Loot::AbstractLootNode* node, bool isHit);

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<MissionTasks::MissionTaskService> missionTaskService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    int totalCollectedCurrency = 0;
    std::unique_ptr<Tarsk::Utils::Pooling::PrefabPool> lootPool;
    Smeltry::Ref<Loot::CurrencyLootNode> currencyLootPrefab;
    bool isLootDisabled = false;
    bool isHardMode = false;
    bool hasLootScavenger = false;
    int currencyBonus = 0;
    // One collection handler per pickup in the world: a pickup handed out again before it was
    // collected keeps its one handler.
    std::unordered_map<Smeltry::InstanceId, Smeltry::Subscription> collections;
};

}  // namespace Grimhollow::Gameplay
