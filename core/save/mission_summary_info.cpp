/*
 * Gives the run summary its access to the mission's config and lists its fields for the reflection
 * layer. The two accessors go through the `missionConfig` reference, while `Describe` hands the
 * type builder a name and a member pointer per field.
 */
#include "core/save/mission_summary_info.h"

#include "core/config/mission_config.h"

namespace Grimhollow::LevelSummary {

// Returns a plain pointer from the reference, null until a config has been set, so callers must
// check it.
Config::MissionConfig* MissionSummaryInfo::MissionConfig() const {
    return missionConfig.Get();
}

void MissionSummaryInfo::SetMissionConfig(Config::MissionConfig* value) {
    missionConfig = value;
}

// The derived answers, such as the best time and the difference, are not listed because they are
// worked out from these fields on each call.
void MissionSummaryInfo::Describe(Smeltry::TypeBuilder<MissionSummaryInfo>& t) {
    t.Field("thisRunTime", &MissionSummaryInfo::thisRunTime);
    t.Field("thisRunUnscaledTime", &MissionSummaryInfo::thisRunUnscaledTime);
    t.Field("endMissionReason", &MissionSummaryInfo::endMissionReason);
    t.Field("collectedLoot", &MissionSummaryInfo::collectedLoot);
    t.Field("previousBestTime", &MissionSummaryInfo::previousBestTime);
    t.Field("targetTime", &MissionSummaryInfo::targetTime);
    t.Field("missionConfig", &MissionSummaryInfo::missionConfig);
    t.Field("shouldShowApprenticePerkSuggestionPopup",
            &MissionSummaryInfo::shouldShowApprenticePerkSuggestionPopup);
    t.Field("shouldShowNoobGunSuggestionPopup", &MissionSummaryInfo::shouldShowNoobGunSuggestionPopup);
    t.Field("shouldShowAdrenalinePopup", &MissionSummaryInfo::shouldShowAdrenalinePopup);
    t.Field("shouldShowProjectilePopup", &MissionSummaryInfo::shouldShowProjectilePopup);
    t.Field("shouldShowTrainingWheelsPopup", &MissionSummaryInfo::shouldShowTrainingWheelsPopup);
    t.Field("hasPlayedHubReturnAudio", &MissionSummaryInfo::hasPlayedHubReturnAudio);
}

}  // namespace Grimhollow::LevelSummary
