#pragma once

#include <cmath>

#include "core/save/end_mission_reason.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::LevelSummary {

// The result of one mission run, made by the end of the mission and read by the summary screens,
// the coaching, statistics, achievement and dialogue services and the hub's return dialogue. It
// lives in the current session data only, so it is gone when the game quits. Times are seconds;
// `thisRunTime` is on the game clock that slow motion slows down, `thisRunUnscaledTime` on the real
// one. A previous best of 0 means there was none (or the run was not a completion outside arcade).
class MissionSummaryInfo {
    SMELTRY_TYPE(MissionSummaryInfo, void)
  public:
    virtual ~MissionSummaryInfo() = default;
    static void Describe(Smeltry::TypeBuilder<MissionSummaryInfo>& t);

    float thisRunTime = 0.0f;
    float thisRunUnscaledTime = 0.0f;
    Gameplay::EndMissionReason endMissionReason = Gameplay::EndMissionReason::Completed;
    int collectedLoot = 0;
    float previousBestTime = 0.0f;
    float targetTime = 0.0f;
    Smeltry::Ref<Config::MissionConfig> missionConfig;
    bool shouldShowApprenticePerkSuggestionPopup = false;
    bool shouldShowNoobGunSuggestionPopup = false;
    bool shouldShowAdrenalinePopup = false;
    bool shouldShowProjectilePopup = false;
    bool shouldShowTrainingWheelsPopup = false;
    bool hasPlayedHubReturnAudio = false;

    float ThisRunTime() const { return thisRunTime; }
    void SetThisRunTime(float value) { thisRunTime = value; }
    float ThisRunUnscaledTime() const { return thisRunUnscaledTime; }
    void SetThisRunUnscaledTime(float value) { thisRunUnscaledTime = value; }
    Gameplay::EndMissionReason EndMissionReason() const { return endMissionReason; }
    void SetEndMissionReason(Gameplay::EndMissionReason value) { endMissionReason = value; }
    int CollectedLoot() const { return collectedLoot; }
    void SetCollectedLoot(int value) { collectedLoot = value; }
    float PreviousBestTime() const { return previousBestTime; }
    void SetPreviousBestTime(float value) { previousBestTime = value; }
    float TargetTime() const { return targetTime; }
    void SetTargetTime(float value) { targetTime = value; }
    Config::MissionConfig* MissionConfig() const;
    void SetMissionConfig(Config::MissionConfig* value);
    bool ShouldShowApprenticePerkSuggestionPopup() const { return shouldShowApprenticePerkSuggestionPopup; }
    void SetShouldShowApprenticePerkSuggestionPopup(bool value) {
        shouldShowApprenticePerkSuggestionPopup = value;
    }
    bool ShouldShowNoobGunSuggestionPopup() const { return shouldShowNoobGunSuggestionPopup; }
    void SetShouldShowNoobGunSuggestionPopup(bool value) { shouldShowNoobGunSuggestionPopup = value; }
    bool ShouldShowAdrenalinePopup() const { return shouldShowAdrenalinePopup; }
    void SetShouldShowAdrenalinePopup(bool value) { shouldShowAdrenalinePopup = value; }
    bool ShouldShowProjectilePopup() const { return shouldShowProjectilePopup; }
    void SetShouldShowProjectilePopup(bool value) { shouldShowProjectilePopup = value; }
    bool ShouldShowTrainingWheelsPopup() const { return shouldShowTrainingWheelsPopup; }
    void SetShouldShowTrainingWheelsPopup(bool value) { shouldShowTrainingWheelsPopup = value; }
    bool HasPlayedHubReturnAudio() const { return hasPlayedHubReturnAudio; }
    void SetHasPlayedHubReturnAudio(bool value) { hasPlayedHubReturnAudio = value; }

    // The best time standing after this run: the old one unless this run beat it.
    float BestTime() const {
        return previousBestTime > 0.0f && thisRunTime >= previousBestTime ? previousBestTime : thisRunTime;
    }
    // Also true when there was no previous best: readers that show a new best check the reason.
    bool HasNewBestTime() const { return thisRunTime < previousBestTime || previousBestTime <= 0.0f; }
    bool HasPreviousRecord() const { return previousBestTime > 0.0f; }
    bool WasTargetTimeAchievedThisRun() const {
        return thisRunTime <= targetTime && endMissionReason != Gameplay::EndMissionReason::Died;
    }
    bool WasTargetTimeAchievedPreviously() const {
        return previousBestTime > 0.0f && previousBestTime <= targetTime;
    }
    // How far this run is from the best time that stands after it: 0 for a new best.
    float Difference() const { return std::fabs(thisRunTime - BestTime()); }
};

}  // namespace Grimhollow::LevelSummary
