#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/config/abstract_item_config.h"
#include "core/config/mission_config.h"
#include "core/config/sprite_reference.h"
#include "engine/data/asset.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// What an arcade shop offer is paid with: nothing, med packs or toilet paper.
enum class ArcadeCurrency : std::int32_t { Free = 0, Lives = 1, TP = 2 };

// One weighted offer of an arcade shop pool, with its price.
class AbstractArcadeChoiceConfig {
    SMELTRY_TYPE(AbstractArcadeChoiceConfig, void)

  public:
    virtual ~AbstractArcadeChoiceConfig() = default;

    float Weight() const { return weight; }
    ArcadeCurrency Currency() const { return currency; }
    int Cost() const { return cost; }
    bool ShowCost() const { return currency != ArcadeCurrency::Free; }
    const std::string& DisplayedChances() const { return displayedChances; }
    bool IsDirty() const { return isDirty; }
    void MarkAsDirty() { isDirty = true; }
    void ClearDirtyState() { isDirty = false; }

    static void Describe(Smeltry::TypeBuilder<AbstractArcadeChoiceConfig>& t);

    float weight = 0.0f;
    // The entry's share of its pool, for whoever edits the pool.
    std::string displayedChances = "0%";
    ArcadeCurrency currency = ArcadeCurrency::Free;
    int cost = 0;

  protected:
    AbstractArcadeChoiceConfig() = default;
    AbstractArcadeChoiceConfig(const AbstractArcadeChoiceConfig&) = default;
    AbstractArcadeChoiceConfig& operator=(const AbstractArcadeChoiceConfig&) = default;

  private:
    template <class T>
    friend class AbstractArcadeChoice;
    bool isDirty = false;
    // Which authored entry a copy came from: the pool and the place in it, given by the pool's Init.
    const void* sourcePool = nullptr;
    int sourceIndex = -1;
};

// A level the shop may offer next, with the time and bonus it adds to the run.
class ArcadeMissionConfig : public AbstractArcadeChoiceConfig {
    SMELTRY_TYPE(ArcadeMissionConfig, AbstractArcadeChoiceConfig)

  public:
    ArcadeMissionConfig() = default;
    explicit ArcadeMissionConfig(Smeltry::Ref<Config::MissionConfig> mission) : missionConfig(mission) {}

    Config::MissionConfig* MissionConfig() const { return missionConfig.Get(); }
    float ExtraTime() const { return extraTime; }
    float PercentageMultiplier() const { return percentageMultiplier; }

    static void Describe(Smeltry::TypeBuilder<ArcadeMissionConfig>& t);

    Smeltry::Ref<Config::MissionConfig> missionConfig;
    float extraTime = 0.0f;
    float percentageMultiplier = 0.0f;
};

// An upgrade the shop may offer: a gun at a level, a perk, med packs or seconds.
class ArcadeUpgradeConfig : public AbstractArcadeChoiceConfig {
    SMELTRY_TYPE(ArcadeUpgradeConfig, AbstractArcadeChoiceConfig)

  public:
    AbstractItemConfig* Upgrade() const { return upgrade.Get(); }

    static void Describe(Smeltry::TypeBuilder<ArcadeUpgradeConfig>& t);

    Smeltry::Ref<AbstractItemConfig> upgrade;
};

// Extra lives sold by the arcade shop.
class MedPackUpgradeConfig : public AbstractItemConfig {
    SMELTRY_TYPE(MedPackUpgradeConfig, AbstractItemConfig)

  public:
    int ExtraMedPacks() const { return extraMedPacks; }
    const std::string& UpgradeTitle() const { return upgradeTitle; }
    const std::string& UpgradeDescription() const { return upgradeDescription; }
    const SpriteReference& UpgradeIcon() const { return upgradeIcon; }

    static void Describe(Smeltry::TypeBuilder<MedPackUpgradeConfig>& t);

    int extraMedPacks = 0;
    std::string upgradeTitle;
    std::string upgradeDescription;
    SpriteReference upgradeIcon;
};

// Extra seconds on the run's countdown sold by the arcade shop.
class TimeUpgradeConfig : public AbstractItemConfig {
    SMELTRY_TYPE(TimeUpgradeConfig, AbstractItemConfig)

  public:
    float ExtraTime() const { return extraTime; }
    const std::string& UpgradeTitle() const { return upgradeTitle; }
    const std::string& UpgradeDescription() const { return upgradeDescription; }
    const SpriteReference& UpgradeIcon() const { return upgradeIcon; }

    static void Describe(Smeltry::TypeBuilder<TimeUpgradeConfig>& t);

    float extraTime = 0.0f;
    std::string upgradeTitle;
    std::string upgradeDescription;
    SpriteReference upgradeIcon;
};

// The percentage text an entry shows for its share of the pool, two decimals.
std::string FormatChanceShare(float weight, float totalWeight);
// The uniform roll of a draw over [0, remainingWeight], both ends included.
float RollPoolWeight(float remainingWeight);

inline constexpr const char* kEmptyArcadePoolMessage = "Could not find a random perk from the pool.";

// A weighted pool of offers. One pool may serve several stages and buttons, so every draw starts
// afresh: Init, the removal of what must not come again, then the pick. The pick stays in the
// pool; the callers hand it back as unwanted to the next draw.
template <class T>
class AbstractArcadeChoice : public Smeltry::Asset {
  public:
    const std::vector<T>& ConfigsPool() const { return configsPool; }
    const std::vector<T>& RemainingConfigs() const { return remainingConfigs; }
    float RemainingWeight() const { return remainingWeight; }

    void Init() {
        for (std::size_t i = 0; i < configsPool.size(); ++i) {
            configsPool[i].sourcePool = this;
            configsPool[i].sourceIndex = static_cast<int>(i);
        }
        remainingConfigs = configsPool;
    }

    void RemoveUnwantedConfigsFromPool(const std::vector<T>& unwantedConfigs) {
        for (const T& unwanted : GetConfigsToBeRemoved(unwantedConfigs)) {
            for (auto it = remainingConfigs.begin(); it != remainingConfigs.end(); ++it) {
                if (SameEntry(*it, unwanted)) {
                    remainingConfigs.erase(it);
                    break;
                }
            }
        }
        remainingWeight = 0.0f;
        for (const T& config : remainingConfigs) remainingWeight += config.Weight();
    }

    T GetRandomConfigFromPool() const { return GetConfigForRoll(RollPoolWeight(remainingWeight)); }

    // The entry a roll lands on, walking the remaining entries in order.
    T GetConfigForRoll(float roll) const {
        for (const T& config : remainingConfigs) {
            roll -= config.Weight();
            if (roll <= 0.0f) return config;
        }
        // A roll at the very top can stay a hair above 0 once the weights are taken off one by
        // one: it belongs to the last entry that can be drawn at all.
        for (auto it = remainingConfigs.rbegin(); it != remainingConfigs.rend(); ++it) {
            if (it->Weight() > 0.0f) return *it;
        }
        throw Smeltry::InvalidOperationException(kEmptyArcadePoolMessage);
    }

    float TotalWeight() {
        bool dirty = false;
        for (const T& config : configsPool) dirty = dirty || config.IsDirty();
        if (totalWeight < std::numeric_limits<float>::min() || dirty) UpdateTotalWeight();
        for (T& config : configsPool) {
            config.displayedChances = FormatChanceShare(config.Weight(), totalWeight);
            config.ClearDirtyState();
        }
        return totalWeight;
    }

    void UpdateTotalWeight() {
        totalWeight = 0.0f;
        for (const T& config : configsPool) totalWeight += config.Weight();
    }

    std::vector<T> configsPool;
    float totalWeight = 0.0f;

  protected:
    virtual std::vector<T> GetConfigsToBeRemoved(const std::vector<T>& unwantedConfigs) const = 0;
    // Whether two copies stand for the same authored entry.
    static bool SameEntry(const T& a, const T& b) {
        return a.sourcePool == b.sourcePool && a.sourceIndex == b.sourceIndex;
    }

    template <class Self>
    static void DescribePool(Smeltry::TypeBuilder<Self>& t) {
        t.Field("configsPool", static_cast<std::vector<T> Self::*>(&AbstractArcadeChoice::configsPool));
        t.Field("totalWeight", static_cast<float Self::*>(&AbstractArcadeChoice::totalWeight));
    }

    std::vector<T> remainingConfigs;
    float remainingWeight = 0.0f;
};

// A pool of levels.
class ArcadeMissionChoice : public AbstractArcadeChoice<ArcadeMissionConfig> {
    SMELTRY_TYPE(ArcadeMissionChoice, Smeltry::Asset)

  public:
    // Takes out every remaining entry whose level is one of `unwantedMissions`.
    void RemoveUnwantedMissionsFromPool(const std::vector<Config::MissionConfig*>& unwantedMissions);

    static void Describe(Smeltry::TypeBuilder<ArcadeMissionChoice>& t) { DescribePool(t); }

  protected:
    std::vector<ArcadeMissionConfig> GetConfigsToBeRemoved(
        const std::vector<ArcadeMissionConfig>& unwantedConfigs) const override {
        return unwantedConfigs;
    }
};

// A pool of upgrades. The same item may be offered in two currencies; an earlier pick takes out
// only the entries of its item in its own currency.
class ArcadeUpgradeChoice : public AbstractArcadeChoice<ArcadeUpgradeConfig> {
    SMELTRY_TYPE(ArcadeUpgradeChoice, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeUpgradeChoice>& t) { DescribePool(t); }

  protected:
    std::vector<ArcadeUpgradeConfig> GetConfigsToBeRemoved(
        const std::vector<ArcadeUpgradeConfig>& unwantedConfigs) const override;
};

// What the shop offers on one visit: one pool per level button and one per upgrade button.
class ArcadeStageConfig : public Smeltry::Asset {
    SMELTRY_TYPE(ArcadeStageConfig, Smeltry::Asset)

  public:
    bool AllowLevelChoice() const { return allowLevelChoice; }
    const ArcadeMissionConfig& PredeterminedNextLevel() const { return predeterminedNextLevel; }
    bool AllowUpgradeChoice() const { return allowUpgradeChoice; }
    const std::vector<Smeltry::Ref<ArcadeMissionChoice>>& ArcadeMissionPoolChoices() const {
        return arcadeMissionPoolChoices;
    }
    const std::vector<Smeltry::Ref<ArcadeUpgradeChoice>>& ArcadeUpgradePoolChoices() const {
        return arcadeUpgradePoolChoices;
    }
    bool ShouldGoToShop() const { return allowLevelChoice || allowUpgradeChoice; }

    static void Describe(Smeltry::TypeBuilder<ArcadeStageConfig>& t);

    bool allowLevelChoice = true;
    ArcadeMissionConfig predeterminedNextLevel;
    bool allowUpgradeChoice = true;
    std::vector<Smeltry::Ref<ArcadeMissionChoice>> arcadeMissionPoolChoices;
    std::vector<Smeltry::Ref<ArcadeUpgradeChoice>> arcadeUpgradePoolChoices;
};

}  // namespace Grimhollow::Config
