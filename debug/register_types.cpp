/*
 * Enters the debug menu library's types and the game's own debug tools in the shared type
 * registry. It is one flat list with no state of its own, to be run before objects of these types
 * are created, as the inspector page tests do before they build their menu. Those tests call it in
 * every set-up, so it may run more than once in a process.
 */
#include "debug/register_types.h"

#include "debug/cloud_build_manifest.h"
#include "debug/debug_canvas.h"
#include "debug/debug_player_head_height_calibrator.h"
#include "debug/grimhollow_debug_actions.h"
#include "debug/grimhollow_debug_menu_host.h"
#include "debug/grimhollow_debug_menu_summoner.h"
#include "debug/menu/button_list.h"
#include "debug/menu/debug_log_page.h"
#include "debug/menu/debug_menu.h"
#include "debug/menu/debug_menu_actions_page.h"
#include "debug/menu/default_debug_menu_summoner.h"
#include "debug/menu/email_page.h"
#include "debug/menu/information_page.h"
#include "debug/menu/inspector_config.h"
#include "debug/menu/inspector_page.h"
#include "debug/vr_srp_batcher_profiler.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

void RegisterDebugTypes() {
    // Taken by reference, so the entries go into the shared instance that the rest of the program
    // reads.
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<VORN::DebugMenu::AbstractDebugMenuTabPage>();
    registry.Register<VORN::DebugMenu::DebugMenu>();
    registry.Register<VORN::DebugMenu::DebugMenuActionsPage>();
    registry.Register<VORN::DebugMenu::ButtonList>();
    registry.Register<VORN::DebugMenu::DefaultDebugMenuSummoner>();
    registry.Register<VORN::DebugMenu::LogEntryElement>();
    registry.Register<VORN::DebugMenu::DebugLogPage>();
    registry.Register<VORN::DebugMenu::EmailAddressesModel>();
    registry.Register<VORN::DebugMenu::EmailPage>();
    // Also core's, which reads it for the build label; the information page reads it on its own.
    registry.Register<Debug::CloudBuildManifest>();
    registry.Register<VORN::DebugMenu::InfoElement>();
    // The shared base is entered ahead of the information pages, as the tab page base is at the
    // top of the list.
    registry.Register<VORN::DebugMenu::AbstractInfoSubPage>();
    registry.Register<VORN::DebugMenu::CloudBuildInfoPage>();
    registry.Register<VORN::DebugMenu::DeviceInfoPage>();
    registry.Register<VORN::DebugMenu::InformationPage>();
    registry.Register<VORN::DebugMenu::InspectorPrefabs>();
    registry.Register<VORN::DebugMenu::DataMemberBehaviour>();
    registry.Register<VORN::DebugMenu::SceneHierarchyViewStackElement>();
    registry.Register<VORN::DebugMenu::ShelfView>();
    registry.Register<VORN::DebugMenu::InspectorView>();
    // A type nested in InspectorStack, which holds its view templates in it. It has an entry of
    // its own, placed before the stack's.
    registry.Register<VORN::DebugMenu::InspectorStack::Templates>();
    registry.Register<VORN::DebugMenu::InspectorStack>();
    registry.Register<VORN::DebugMenu::InspectorPage>();
    // From here on the types are the game's own, from its Debug namespace. A new game tool belongs
    // in this part, and a new menu library type in the part above.
    registry.Register<Debug::GrimhollowDebugMenuSummoner>();
    registry.Register<Debug::GrimhollowDebugMenuHost>();
    registry.Register<Debug::GrimhollowDebugActions>();
    registry.Register<Debug::MissionEndDebugAction>();
    registry.Register<Debug::DebugCanvasBehaviour>();
    registry.Register<Debug::DebugPlayerHeadHeightCalibrator>();
    registry.Register<Debug::VRSrpBatcherProfiler>();
}

}  // namespace Grimhollow
