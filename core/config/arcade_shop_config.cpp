/*
 * Binds the arcade shop's configuration to its data fields and supplies the parts of a weighted
 * draw that need no template. A draw runs in order: Init refills the remaining entries, the
 * removal takes out unwanted ones and sums the weights left, and the roll is made over that sum.
 * The removal step is needed even with nothing to remove, because Init does not set the sum.
 */
#include "core/config/arcade_shop_config.h"

#include <algorithm>
#include <cstdio>

#include "engine/math/random.h"

namespace Grimhollow::Config {

// The dirty flag and the source pool and index are not bound: they are working state, and Init
// stamps the source marks again before a draw.
void AbstractArcadeChoiceConfig::Describe(Smeltry::TypeBuilder<AbstractArcadeChoiceConfig>& t) {
    t.Field("weight", &AbstractArcadeChoiceConfig::weight);
    t.Field("displayedChances", &AbstractArcadeChoiceConfig::displayedChances);
    t.Field("currency", &AbstractArcadeChoiceConfig::currency);
    t.Field("cost", &AbstractArcadeChoiceConfig::cost);
}

void ArcadeMissionConfig::Describe(Smeltry::TypeBuilder<ArcadeMissionConfig>& t) {
    t.Field("missionConfig", &ArcadeMissionConfig::missionConfig);
    t.Field("extraTime", &ArcadeMissionConfig::extraTime);
    t.Field("percentageMultiplier", &ArcadeMissionConfig::percentageMultiplier);
}

void ArcadeUpgradeConfig::Describe(Smeltry::TypeBuilder<ArcadeUpgradeConfig>& t) {
    t.Field("upgrade", &ArcadeUpgradeConfig::upgrade);
}

void MedPackUpgradeConfig::Describe(Smeltry::TypeBuilder<MedPackUpgradeConfig>& t) {
    t.Field("extraMedPacks", &MedPackUpgradeConfig::extraMedPacks);
    t.Field("upgradeTitle", &MedPackUpgradeConfig::upgradeTitle);
    t.Field("upgradeDescription", &MedPackUpgradeConfig::upgradeDescription);
    t.Field("upgradeIcon", &MedPackUpgradeConfig::upgradeIcon);
}

void TimeUpgradeConfig::Describe(Smeltry::TypeBuilder<TimeUpgradeConfig>& t) {
    t.Field("extraTime", &TimeUpgradeConfig::extraTime);
    t.Field("upgradeTitle", &TimeUpgradeConfig::upgradeTitle);
    t.Field("upgradeDescription", &TimeUpgradeConfig::upgradeDescription);
    t.Field("upgradeIcon", &TimeUpgradeConfig::upgradeIcon);
}

void ArcadeStageConfig::Describe(Smeltry::TypeBuilder<ArcadeStageConfig>& t) {
    t.Field("allowLevelChoice", &ArcadeStageConfig::allowLevelChoice);
    t.Field("predeterminedNextLevel", &ArcadeStageConfig::predeterminedNextLevel);
    t.Field("allowUpgradeChoice", &ArcadeStageConfig::allowUpgradeChoice);
    t.Field("arcadeMissionPoolChoices", &ArcadeStageConfig::arcadeMissionPoolChoices);
    t.Field("arcadeUpgradePoolChoices", &ArcadeStageConfig::arcadeUpgradePoolChoices);
}

std::string FormatChanceShare(float weight, float totalWeight) {
    // A weight of 1 in a total of 3 gives "33.33%"; an empty or weightless pool gives "0.00%"
    // instead of dividing by zero.
    const float share = totalWeight > 0.0f ? weight / totalWeight * 100.0f : 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(share));
    return text;
}

float RollPoolWeight(float remainingWeight) {
    // With weights 2 and 3 the roll spans 0 to 5: up to and including 2 it lands on the first
    // entry, above that on the second.
    return Smeltry::Random::Range(0.0f, remainingWeight);
}

void ArcadeMissionChoice::RemoveUnwantedMissionsFromPool(
    const std::vector<Config::MissionConfig*>& unwantedMissions) {
    // Matches are copied out first because the base erases from the list being walked here. The
    // copies keep their source marks, by which the base finds the entries again.
    std::vector<ArcadeMissionConfig> unwanted;
    for (const ArcadeMissionConfig& config : remainingConfigs) {
        if (std::find(unwantedMissions.begin(), unwantedMissions.end(), config.MissionConfig()) !=
            unwantedMissions.end())
            unwanted.push_back(config);
    }
    RemoveUnwantedConfigsFromPool(unwanted);
}

std::vector<ArcadeUpgradeConfig> ArcadeUpgradeChoice::GetConfigsToBeRemoved(
    const std::vector<ArcadeUpgradeConfig>& unwantedConfigs) const {
    std::vector<ArcadeUpgradeConfig> removed;
    for (const ArcadeUpgradeConfig& unwanted : unwantedConfigs) {
        for (const ArcadeUpgradeConfig& config : remainingConfigs) {
            // Compares item and currency, not source marks, so a pick made from another pool
            // counts too. A perk bought with Lives leaves its TP offer in. An entry listed twice
            // does no harm, as the second erase finds nothing.
            if (config.Upgrade() == unwanted.Upgrade() && config.Currency() == unwanted.Currency())
                removed.push_back(config);
        }
    }
    return removed;
}

}  // namespace Grimhollow::Config
