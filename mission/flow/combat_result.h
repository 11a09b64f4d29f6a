#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay {

// How a fight ended for the encounter that awaited it. Stored as integers.
enum class CombatResult : std::int32_t {
    Success = 0,
    Fail = 1,
};

}  // namespace Grimhollow::Gameplay
