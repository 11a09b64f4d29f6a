/*
 * Creates the services for a range session and hands each over as a unique_ptr, so ownership
 * passes to the session at once. Nothing is wired up here: the pause menu handlers, for one, bind
 * to the menu later, when their injection is complete. Reordering the calls changes the injection
 * order.
 */
#include "range/shooting_range_session_services.h"

#include <memory>

#include "combat/weapons/bullet_impact_service.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/extra_mag_perk_service.h"
#include "mission/session/game_session.h"
#include "range/shooting_range_pause_menu_handlers.h"
#include "scoring/stats/player_stats_tracking_service.h"

namespace Grimhollow::ShootingRange {

void RegisterShootingRangeServices(Gameplay::GameSession& session) {
    session.Register(std::make_unique<Gameplay::PlayerMovementService>());
    session.Register(std::make_unique<ShootingRangePauseMenuHandlers>());
    session.Register(std::make_unique<Gameplay::ExtraMagPerkService>());
    session.Register(std::make_unique<Gameplay::Services::PlayerStatsTrackingService>());
    session.Register(std::make_unique<Gameplay::Weapons::BulletImpactService>());
}

}  // namespace Grimhollow::ShootingRange
