/*
 * Raises the training wheels popup flag on a mission's summary when the mission ended as
 * completed, its config carries the Wheels flag and the Apprentice perk was in the loadout.
 * Nothing here sets the flag to false, so a mission that misses one of these conditions leaves the
 * summary as it was.
 */
#include "scoring/stats/training_wheels_noob_detectoin_service.h"

#include "core/config/mission_config.h"
#include "core/config/noob_flags.h"
#include "core/save/gun_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/end_mission_service.h"
#include "mission/session/loadout_service.h"
#include "scoring/stats/coaching_rules.h"

namespace Grimhollow::Gameplay::Services {

void TrainingWheelsNoobDetectoinService::Describe(
    Smeltry::TypeBuilder<TrainingWheelsNoobDetectoinService>& t) {
    t.Inject("loadoutService", &TrainingWheelsNoobDetectoinService::loadoutService);
}

void TrainingWheelsNoobDetectoinService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    const Config::MissionConfig* mission = summary.MissionConfig();
    // Each null check stands before the call it guards, so a missing loadout service or mission
    // config means no popup.
    if (loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::Apprentice) &&
        summary.EndMissionReason() == EndMissionReason::Completed && mission != nullptr &&
        mission->HasNoobFlag(Config::NoobFlags::Wheels)) {
        summary.SetShouldShowTrainingWheelsPopup(true);
    }
}

}  // namespace Grimhollow::Gameplay::Services
