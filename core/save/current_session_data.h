#pragma once

#include <memory>
#include <vector>

#include "core/save/end_mission_reason.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/loadout.h"
#include "core/save/options_data.h"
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

// The current arcade run's own records, never saved. The arcade flow fills and replaces it; the
// save only needs to know whether a run is on and which records it plays with.
class ArcadeModeSessionData {
    SMELTRY_TYPE(ArcadeModeSessionData, void)
  public:
    virtual ~ArcadeModeSessionData() = default;
    bool IsArcadeMode() const { return isArcadeMode; }
    void SetIsArcadeMode(bool on) { isArcadeMode = on; }
    Save::Inventory& Inventory() { return inventory; }
    Save::GunData& GunData() { return gunData; }
    Save::Loadout& Loadout() { return loadout; }
    Save::OptionsData& OptionsData() { return optionsData; }
    // Seconds of scaled game time left on the run's countdown, and used by its levels so far.
    float RemainingTime() const { return remainingTime; }
    void SetRemainingTime(float seconds) { remainingTime = seconds; }
    float TimeSpent() const { return timeSpent; }
    void SetTimeSpent(float seconds) { timeSpent = seconds; }
    // Restarts the run may still pay for.
    int MedPacks() const { return medPacks; }
    void SetMedPacks(int count) { medPacks = count; }
    // The points of the stage being played, banked into the run's total when the stage is won.
    int CurrentStageTp() const { return currentStageTp; }
    void SetCurrentStageTp(int points) { currentStageTp = points; }
    // A level was completed in `timeElapsed` seconds: they come off the countdown.
    void HandleMissionCompletedTimeElapsed(float timeElapsed) {
        remainingTime -= timeElapsed;
        timeSpent += timeElapsed;
    }
    int TotalTp() const { return totalTp; }
    void AddToTotalTp(int points) { totalTp += points; }
    std::vector<std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>>& MissionSummaryInfos() {
        return missionSummaryInfos;
    }
    // A fresh run: its own options, the starting currency, med-packs and countdown of the library.
    void Init();

    static void Describe(Smeltry::TypeBuilder<ArcadeModeSessionData>& t) {
        t.Field("isArcadeMode", &ArcadeModeSessionData::isArcadeMode);
        t.Field("inventory", &ArcadeModeSessionData::inventory);
        t.Field("gunData", &ArcadeModeSessionData::gunData);
        t.Field("loadout", &ArcadeModeSessionData::loadout);
        t.Field("optionsData", &ArcadeModeSessionData::optionsData);
        t.Field("remainingTime", &ArcadeModeSessionData::remainingTime);
        t.Field("timeSpent", &ArcadeModeSessionData::timeSpent);
        t.Field("medPacks", &ArcadeModeSessionData::medPacks);
        t.Field("currentStageTp", &ArcadeModeSessionData::currentStageTp);
        t.Field("totalTp", &ArcadeModeSessionData::totalTp);
    }

  private:
    bool isArcadeMode = false;
    Save::Inventory inventory;
    Save::GunData gunData;
    Save::Loadout loadout;
    Save::OptionsData optionsData;
    float remainingTime = 0.0f;
    float timeSpent = 0.0f;
    int medPacks = 0;
    int currentStageTp = 0;
    int totalTp = 0;
    std::vector<std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>> missionSummaryInfos;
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
