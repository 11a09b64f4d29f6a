/*
 * Gives the session its movement service and then the pause menu handlers, passing ownership of
 * both with unique_ptr.
 */
#include "hub/hub_session_services.h"

#include <memory>

#include "hub/hub_pause_menu_handlers.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Hub {

void RegisterHubServices(Gameplay::GameSession& session) {
    session.Register(std::make_unique<Gameplay::PlayerMovementService>());
    session.Register(std::make_unique<HubPauseMenuHandlers>());
}

}  // namespace Grimhollow::Hub
