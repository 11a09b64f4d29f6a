/*
 * Holds the figures of one finished run and answers the questions a summary asks about them. The
 * setters store values without checking them, and the results about best and target times are
 * worked out from those fields at each call, so they follow any later change. A previous best of
 * zero or less means that there is no record yet.
 */
#pragma once

#include <cmath>

#include "core/config/mission_config.h"
#include "engine/runtime/ref.h"
#include "mission/flow/end_mission_reason.h"

namespace Grimhollow::LevelSummary {

class MissionSummaryInfo {
  public:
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
    Config::MissionConfig* MissionConfig() const { return missionConfig.Get(); }
    void SetMissionConfig(Config::MissionConfig* value) { missionConfig = value; }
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

    // Gives the best time standing after this run. With a previous best of 70, a run of 95 gives
    // 70 and a run of 60 gives 60; with no record, a run of 80 gives 80.
    float BestTime() const {
        return previousBestTime > 0.0f && thisRunTime >= previousBestTime ? previousBestTime : thisRunTime;
    }
    // Matches BestTime: true when that returns this run's time as a new best. Equalling the record
    // is not enough, so 70 against 70 is false.
    bool HasNewBestTime() const { return thisRunTime < previousBestTime || previousBestTime <= 0.0f; }
    bool HasPreviousRecord() const { return previousBestTime > 0.0f; }
    // Meeting the target exactly counts, so 90 against 90 is true. A death rules it out however
    // short the run was; no other end reason does.
    bool WasTargetTimeAchievedThisRun() const {
        return thisRunTime <= targetTime && endMissionReason != Gameplay::EndMissionReason::Died;
    }
    // The check for a record comes first because a stored zero would otherwise pass as faster than
    // any positive target.
    bool WasTargetTimeAchievedPreviously() const {
        return previousBestTime > 0.0f && previousBestTime <= targetTime;
    }
    // How far this run fell behind the best: 95 against a best of 70 gives 25. A run that is
    // itself the best gives 0.
    float Difference() const { return std::abs(thisRunTime - BestTime()); }

  private:
    float thisRunTime = 0.0f;
    float thisRunUnscaledTime = 0.0f;
    Gameplay::EndMissionReason endMissionReason = Gameplay::EndMissionReason::Completed;
    int collectedLoot = 0;
    // Zero stands for no earlier record, which is why the methods above test for a value greater
    // than zero.
    float previousBestTime = 0.0f;
    float targetTime = 0.0f;
    Smeltry::Ref<Config::MissionConfig> missionConfig;
    bool shouldShowApprenticePerkSuggestionPopup = false;
    bool shouldShowNoobGunSuggestionPopup = false;
    bool shouldShowAdrenalinePopup = false;
    bool shouldShowProjectilePopup = false;
    bool shouldShowTrainingWheelsPopup = false;
    bool hasPlayedHubReturnAudio = false;
};

}  // namespace Grimhollow::LevelSummary
