/*
 * Counts completed runs without a new best time in a static member, so the count passes from
 * session to session, and flags the summary for the slow motion hint at the fifth.
 */
#include "scoring/stats/adrenaline_noob_detection_service.h"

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

void AdrenalineNoobDetectionService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    if (hasShownThisSession) return;
    // Tested before the end reason: a death with a new best restarts the count, one without leaves
    // it alone.
    if (summary.HasNewBestTime()) {
        currentRedConsecutiveWins = 0;
        return;
    }
    if (summary.EndMissionReason() != EndMissionReason::Completed) return;
    if (++currentRedConsecutiveWins < NEEDED_RED_COMPLETIONS) return;
    summary.SetShouldShowAdrenalinePopup(true);
    hasShownThisSession = true;
}

}  // namespace Grimhollow::Gameplay::Services
