#include "hub/register_types.h"

#include "engine/reflect/type_registry.h"
#include "hub/hub_pause_menu_handlers.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/mission_task_indicator.h"
#include "hub/tournament_service.h"
#include "hub/weapon_render_target_library.h"

namespace Grimhollow {

void RegisterHubTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Hub::TournamentService>();
    registry.Register<Hub::HubPauseMenuHandlers>();
    registry.Register<Hub::WeaponRenderTargetLibrary>();
    registry.Register<Hub::HubPlayerBackInvoker>();
    registry.Register<Hub::MissionTaskIndicator>();
}

}  // namespace Grimhollow
