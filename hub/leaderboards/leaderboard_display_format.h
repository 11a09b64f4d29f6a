#pragma once

#include <cstdint>

namespace Grimhollow::Hub::Leaderboards {

// How a board's scores are written in its rows.
enum class LeaderboardDisplayFormat : std::int32_t {
    Time = 0,
    IntPoints = 1,
    FloatPoints = 2,
    ArcadePoints = 3
};

}  // namespace Grimhollow::Hub::Leaderboards
