#include "debug/register_types.h"

#include "debug/debug_canvas.h"
#include "debug/debug_player_head_height_calibrator.h"
#include "debug/grimhollow_debug_actions.h"
#include "debug/grimhollow_debug_menu_host.h"
#include "debug/grimhollow_debug_menu_summoner.h"
#include "debug/menu/button_list.h"
#include "debug/menu/debug_menu.h"
#include "debug/menu/debug_menu_actions_page.h"
#include "debug/menu/default_debug_menu_summoner.h"
#include "debug/vr_srp_batcher_profiler.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

void RegisterDebugTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<VORN::DebugMenu::AbstractDebugMenuTabPage>();
    registry.Register<VORN::DebugMenu::DebugMenu>();
    registry.Register<VORN::DebugMenu::DebugMenuActionsPage>();
    registry.Register<VORN::DebugMenu::ButtonList>();
    registry.Register<VORN::DebugMenu::DefaultDebugMenuSummoner>();
    registry.Register<Debug::GrimhollowDebugMenuSummoner>();
    registry.Register<Debug::GrimhollowDebugMenuHost>();
    registry.Register<Debug::GrimhollowDebugActions>();
    registry.Register<Debug::MissionEndDebugAction>();
    registry.Register<Debug::DebugCanvasBehaviour>();
    registry.Register<Debug::DebugPlayerHeadHeightCalibrator>();
    registry.Register<Debug::VRSrpBatcherProfiler>();
}

}  // namespace Grimhollow
