/*
 * Sends state-change lines to the engine's log, reading the switch at each call.
 */
#include "combat/combat_log.h"

#include "engine/object/debug.h"

namespace Grimhollow::Gameplay {

void CombatLog::StateChanged(std::string_view line) {
    if (LogStateChanges) Smeltry::Debug::Log(line);
}

}  // namespace Grimhollow::Gameplay
