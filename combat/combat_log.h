#pragma once

#include <string_view>

namespace Grimhollow::Gameplay {

// What the fight writes to the log on request, for following a fight line by line.
class CombatLog {
  public:
    // One line per state change of every zombie (its state map's state) and every gun (activated,
    // deactivated, magazine out, magazine in). Off by default: a fight of a dozen zombies changes
    // state many times a second.
    static inline bool LogStateChanges = false;

    // Writes `line` when LogStateChanges is on.
    static void StateChanged(std::string_view line);
};

}  // namespace Grimhollow::Gameplay
