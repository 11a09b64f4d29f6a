/*
 * Flags the summary for the gun upgrade hint when a death, a flagged mission, an unshown popup and
 * a low first gun come together.
 */
#include "scoring/stats/gun_noob_detection_service.h"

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

void GunNoobDetectionService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    const Config::MissionConfig* mission = summary.MissionConfig();
    if (summary.EndMissionReason() != EndMissionReason::Died || mission == nullptr ||
        !mission->HasNoobFlag(Config::NoobFlags::Upgrade)) {
        return;
    }
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Read here but not set, so deaths go on hinting until the popup is noted as shown elsewhere.
    if (save->OnboardingData().HasNoobGunPopupShowed()) return;
    // A save without the first gun has it at its first level.
    Save::GunData& guns = save->GunData();
    const int level = guns.TryGetGunDataEntry(1) != nullptr ? guns.GetGunLevel(1) : 0;
    // With LEVEL_THRESHOLD at 2, levels 0 and 1 get the hint and level 2 does not.
    if (level < LEVEL_THRESHOLD) summary.SetShouldShowNoobGunSuggestionPopup(true);
}

}  // namespace Grimhollow::Gameplay::Services
