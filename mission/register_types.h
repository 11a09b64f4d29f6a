#pragma once

namespace Grimhollow {

// Registers mission play's types: the session's services and the mission's clock and fight.
void RegisterMissionTypes();

}  // namespace Grimhollow
