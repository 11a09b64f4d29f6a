#include "mission/register_types.h"

#include "engine/reflect/type_registry.h"
#include "mission/flow/combat_result.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/flow/player_stun_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_mode.h"
#include "mission/session/game_mode_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "mission/session/vr_player_access_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow {

void RegisterMissionTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    using namespace Grimhollow::Gameplay;

    // The session and the services every session has.
    registry.RegisterEnum<GameMode>(
        {{GameMode::Mission, "Mission"}, {GameMode::Hub, "Hub"}, {GameMode::ShootingRange, "ShootingRange"}});
    registry.Register<EndSessionService>();
    registry.Register<TimeService>();
    registry.Register<GameModeAccessService>();
    registry.Register<VrPlayerAccessService>();
    registry.Register<MissionConfigAccessService>();
    registry.Register<WeaponRenderTargetLibraryAccessService>();
    registry.Register<LoadoutService>();

    // The mission's clock and the fight's bookkeeping.
    registry.RegisterEnum<CombatResult>({{CombatResult::Success, "Success"}, {CombatResult::Fail, "Fail"}});
    registry.Register<MissionTimerService>();
    registry.Register<CombatService>();
    registry.Register<PlayerHealthService>();
    registry.Register<PlayerStunService>();
}

}  // namespace Grimhollow
