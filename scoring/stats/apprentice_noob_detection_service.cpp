/*
 * Counts runs that ended other than completed, as missions end, and flags the summary once the
 * count reaches its limit.
 */
#include "scoring/stats/apprentice_noob_detection_service.h"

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

void ApprenticeNoobDetectionService::Describe(Smeltry::TypeBuilder<ApprenticeNoobDetectionService>& t) {
    t.Inject("loadoutService", &ApprenticeNoobDetectionService::loadoutService);
}

void ApprenticeNoobDetectionService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    const Config::MissionConfig* mission = summary.MissionConfig();
    // These missions neither raise nor clear the count, even when completed. Without a loadout
    // service the perk is taken as not worn.
    if (mission == nullptr || !mission->HasNoobFlag(Config::NoobFlags::Apprentice) ||
        (loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::Apprentice))) {
        return;
    }
    if (summary.EndMissionReason() == EndMissionReason::Completed) {
        currentApprenticeConsecutiveDeaths = 0;
        return;
    }
    // Four failures leave 4, below NEEDED_DEATHS; the fifth makes 5, sets the hint and starts
    // again from 0, so the next hint takes five more.
    if (++currentApprenticeConsecutiveDeaths < NEEDED_DEATHS) return;
    summary.SetShouldShowApprenticePerkSuggestionPopup(true);
    currentApprenticeConsecutiveDeaths = 0;
}

}  // namespace Grimhollow::Gameplay::Services
