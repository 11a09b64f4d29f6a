#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub::Leaderboards {

enum class LeaderboardDisplayFormat : std::int32_t { Time = 0 };

// A leaderboard panel. Stands in for the hub's: it keeps the last board it was asked to show and
// fetches nothing.
class LeaderboardDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardDisplay, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardDisplay>&) {}

    void PopulateLeaderboard(const std::string& boardName, LeaderboardDisplayFormat format) {
        requestedBoard = boardName;
        requestedFormat = format;
        ++requestCount;
    }

    const std::string& RequestedBoard() const { return requestedBoard; }
    LeaderboardDisplayFormat RequestedFormat() const { return requestedFormat; }
    int RequestCount() const { return requestCount; }

  private:
    std::string requestedBoard;
    LeaderboardDisplayFormat requestedFormat = LeaderboardDisplayFormat::Time;
    int requestCount = 0;
};

}  // namespace Grimhollow::Hub::Leaderboards
