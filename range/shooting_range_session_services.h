#pragma once

namespace Grimhollow::Gameplay {
class GameSession;
}

namespace Grimhollow::ShootingRange {

// The services a shooting-range session adds to those every session has, in the order it injects
// them. The session calls it from its Init.
void RegisterShootingRangeServices(Gameplay::GameSession& session);

}  // namespace Grimhollow::ShootingRange
