#include "scoring/stats/player_stats_tracking_service.h"

#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Gameplay::Services {

PlayerStatsTrackingService::PlayerStatsTrackingService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

}  // namespace Grimhollow::Gameplay::Services
