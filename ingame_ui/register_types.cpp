#include "ingame_ui/register_types.h"

#include "arcade/arcade_mode_level_summary_entry_point.h"
#include "engine/reflect/type_registry.h"
#include "ingame_ui/credits/credits_animator.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/mission_end_gui.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "ingame_ui/hud/player_hud.h"
#include "ingame_ui/options/reset_save_option.h"
#include "ingame_ui/options/root_options_menu.h"
#include "ingame_ui/options/tournament_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "ingame_ui/summary/level_summary_buttons.h"
#include "ingame_ui/summary/level_summary_entry_point.h"
#include "ingame_ui/summary/level_summary_tips.h"
#include "ingame_ui/summary/mission_summary_adrenaline_time_indicator.h"
#include "ingame_ui/summary/mission_summary_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_previous_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_target_time_indicator.h"
#include "ingame_ui/summary/mission_summary_time_indicator.h"
#include "ingame_ui/summary/noob_screen_popup.h"
#include "mission/flow/end_mission_reason.h"

namespace Grimhollow {

void RegisterInGameUiTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
    registry.Register<Gameplay::UI::MissionTimeoutGui>();
    registry.Register<Gameplay::UI::MissionEndGui>();
    registry.Register<Gameplay::UI::PauseMenu::PauseMenu>();
    registry.Register<Gameplay::UI::PlayerHud>();
    registry.Register<Gameplay::UI::CssText>();
    registry.Register<Gameplay::UI::CreditsAnimator>();
    registry.Register<Gameplay::UI::Options::RootOptionsMenu>();
    registry.Register<Gameplay::UI::Options::TournamentOption>();
    registry.Register<Gameplay::UI::Options::ResetSaveOption>();
    registry.Register<Arcade::ArcadeModeLevelSummaryEntryPoint>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryAdrenalineTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryBestTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryTargetTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryPreviousBestTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::LevelSummaryButtons>();
    registry.Register<LevelSummary::LevelSummaryTips>();
    registry.Register<LevelSummary::NoobScreenPopup>();
    registry.Register<LevelSummary::LevelSummaryEntryPoint>();
    registry.Register<Gameplay::UI::PauseMenu::Credits::CreditsAnimator>();
    registry.RegisterEnum<Gameplay::EndMissionReason>({{Gameplay::EndMissionReason::Completed, "Completed"},
                                                       {Gameplay::EndMissionReason::Died, "Died"},
                                                       {Gameplay::EndMissionReason::Practice, "Practice"},
                                                       {Gameplay::EndMissionReason::TimeOut, "TimeOut"}});
}

}  // namespace Grimhollow
