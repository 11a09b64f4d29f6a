#pragma once

namespace Grimhollow::Gameplay {
class GameSession;
}

namespace Grimhollow::Hub {

// The services a hub-kind session adds to those every session has, in the order it injects them.
// The session calls it from its Init.
void RegisterHubServices(Gameplay::GameSession& session);

}  // namespace Grimhollow::Hub
