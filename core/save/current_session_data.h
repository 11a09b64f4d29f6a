#pragma once

#include <memory>
#include <vector>

#include "core/config/perk_type.h"
#include "core/save/end_mission_reason.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/loadout.h"
#include "core/save/options_data.h"
#include "engine/object/lifetime_token.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Arcade {
class ArcadeMissionSummaryInfo;
}
#include "core/save/mission_summary_info.h"

namespace Grimhollow::Save {

// The current arcade run's own records, never saved. While `IsArcadeMode` is set the save hands
// out the run's loadout, inventory and gun levels instead of the player's, so nothing a run equips
// or levels reaches the player's own records. The arcade room defines the run's operations.
class ArcadeModeSessionData {
    SMELTRY_TYPE(ArcadeModeSessionData, void)
  public:
    static constexpr const char* kNegativeExtraTimeMessage =
        "You are trying to add time that is less than 0, only completing a level should reduce remaining "
        "time.";

    virtual ~ArcadeModeSessionData() = default;
    bool SkipSplashScreen() const { return skipSplashScreen; }
    void SetSkipSplashScreen(bool skip) { skipSplashScreen = skip; }
    bool IsArcadeMode() const { return isArcadeMode; }
    void SetIsArcadeMode(bool on) { isArcadeMode = on; }
    bool IsSkippingTutorial() const { return isSkippingTutorial; }
    void SetIsSkippingTutorial(bool skipping) { isSkippingTutorial = skipping; }
    Save::Inventory& Inventory() { return inventory; }
    Save::GunData& GunData() { return gunData; }
    Save::Loadout& Loadout() { return loadout; }
    Save::OptionsData& OptionsData() { return optionsData; }
    // Seconds of scaled game time left on the run's countdown, and used by its levels so far.
    float RemainingTime() const { return remainingTime; }
    void SetRemainingTime(float seconds) { remainingTime = seconds; }
    float TimeSpent() const { return timeSpent; }
    void SetTimeSpent(float seconds) { timeSpent = seconds; }
    // Lives left; -1 once the last one is lost.
    int MedPacks() const { return medPacks; }
    void SetMedPacks(int count) { medPacks = count; }
    void SetRemainingMedPacks(int count) { medPacks = count; }
    int Score() const { return score; }
    void SetScore(int points) { score = points; }
    // TP picked up in the level being played, banked into the purse only when the level is won.
    int CurrentStageTp() const { return currentStageTp; }
    void SetCurrentStageTp(int points) { currentStageTp = points; }
    int CurrentTotalTp() const { return currentTotalTp; }
    int TotalSpentTp() const { return totalSpentTp; }
    int StageIndex() const { return stageIndex; }
    void IncrementStageIndex() { ++stageIndex; }
    float CurrentBonusPercentage() const { return currentBonusPercentage; }
    void HandleBonusObtained(float bonusPercentage) { currentBonusPercentage += bonusPercentage; }
    // A level was completed in `timeElapsed` seconds: they come off the countdown.
    void HandleMissionCompletedTimeElapsed(float timeElapsed) {
        remainingTime -= timeElapsed;
        timeSpent += timeElapsed;
    }
    // Only a completed level takes time off: a negative amount is refused with an error.
    void AddToRemainingTime(float extraTime);
    void AddToTotalTp(int toiletPaperCount) { currentTotalTp += toiletPaperCount; }
    bool TryRemoveTpFromTotal(int toiletPaperCount);
    // A purse set lower counts the difference as spent; a negative purse is ignored.
    void SetCurrentTotalTp(int toiletPaperCount);
    bool HasCompletedMission(const Config::MissionConfig* missionConfig) const;
    // Adds a perk item of the type and equips the first such item into the first empty arcade perk
    // slot; with every slot taken the item only stays in the inventory.
    void EquipArcadePerk(Config::PerkType perkType);
    std::vector<std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>>& MissionSummaryInfos() {
        return missionSummaryInfos;
    }
    const std::vector<std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>>& MissionSummaryInfos() const {
        return missionSummaryInfos;
    }
    // A fresh run: its own options, gun levels and loadout, the default arcade guns and perk, and
    // the library's starting TP, med packs and countdown.
    void Init();
    // Flows that follow the run across scene loads (the between-levels decisions) are filed here.
    const Smeltry::LifetimeToken& Lifetime() const { return lifetime; }

    static void Describe(Smeltry::TypeBuilder<ArcadeModeSessionData>& t) {
        t.Field("skipSplashScreen", &ArcadeModeSessionData::skipSplashScreen);
        t.Field("isArcadeMode", &ArcadeModeSessionData::isArcadeMode);
        t.Field("isSkippingTutorial", &ArcadeModeSessionData::isSkippingTutorial);
        t.Field("medPacks", &ArcadeModeSessionData::medPacks);
        t.Field("score", &ArcadeModeSessionData::score);
        t.Field("currentStageTp", &ArcadeModeSessionData::currentStageTp);
        t.Field("currentTotalTp", &ArcadeModeSessionData::currentTotalTp);
        t.Field("totalSpentTp", &ArcadeModeSessionData::totalSpentTp);
        t.Field("stageIndex", &ArcadeModeSessionData::stageIndex);
        t.Field("currentBonusPercentage", &ArcadeModeSessionData::currentBonusPercentage);
        t.Field("remainingTime", &ArcadeModeSessionData::remainingTime);
        t.Field("timeSpent", &ArcadeModeSessionData::timeSpent);
        t.Field("loadout", &ArcadeModeSessionData::loadout);
        t.Field("optionsData", &ArcadeModeSessionData::optionsData);
        t.Field("inventory", &ArcadeModeSessionData::inventory);
        t.Field("gunData", &ArcadeModeSessionData::gunData);
    }

  private:
    bool skipSplashScreen = false;
    bool isArcadeMode = false;
    bool isSkippingTutorial = false;
    int medPacks = 0;
    int score = 0;
    int currentStageTp = 0;
    int currentTotalTp = 0;
    int totalSpentTp = 0;
    int stageIndex = 0;
    float currentBonusPercentage = 100.0f;
    float remainingTime = 0.0f;
    float timeSpent = 0.0f;
    Save::Loadout loadout;
    Save::OptionsData optionsData;
    Save::Inventory inventory;
    Save::GunData gunData;
    std::vector<std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>> missionSummaryInfos;
    Smeltry::LifetimeToken lifetime;
};

// What the running session keeps beside the save: never written.
class CurrentSessionData {
    SMELTRY_TYPE(CurrentSessionData, void)
  public:
    virtual ~CurrentSessionData() = default;
    const std::shared_ptr<Save::ArcadeModeSessionData>& ArcadeModeSessionData() const {
        return arcadeModeSessionData;
    }
    void SetArcadeModeSessionData(std::shared_ptr<Save::ArcadeModeSessionData> data) {
        arcadeModeSessionData = data ? std::move(data) : std::make_shared<Save::ArcadeModeSessionData>();
    }
    const std::shared_ptr<LevelSummary::MissionSummaryInfo>& LastPlayedMissionSummary() const {
        return lastPlayedMissionSummary;
    }
    void SetLastPlayedMissionSummary(std::shared_ptr<LevelSummary::MissionSummaryInfo> summary) {
        lastPlayedMissionSummary = std::move(summary);
    }
    bool IsPracticeRun() const { return isPracticeRun; }
    void SetIsPracticeRun(bool on) { isPracticeRun = on; }
    static void Describe(Smeltry::TypeBuilder<CurrentSessionData>& t) {
        t.Field("ArcadeModeSessionData", &CurrentSessionData::arcadeModeSessionData);
        t.Field("LastPlayedMissionSummary", &CurrentSessionData::lastPlayedMissionSummary);
        t.Field("IsPracticeRun", &CurrentSessionData::isPracticeRun);
    }

  private:
    std::shared_ptr<Save::ArcadeModeSessionData> arcadeModeSessionData =
        std::make_shared<Save::ArcadeModeSessionData>();
    std::shared_ptr<LevelSummary::MissionSummaryInfo> lastPlayedMissionSummary;
    bool isPracticeRun = false;
};

}  // namespace Grimhollow::Save
