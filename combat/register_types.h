#pragma once

namespace Grimhollow {

// Registers the weapons and zombies' types that exist so far: the zombie's rig, logic and health
// with their authored records, and the mission's effect services.
void RegisterCombatTypes();

}  // namespace Grimhollow
