/*
 * Turns completion times into ranks, and ranks into times and letters. Both directions rest on the
 * enum's numbers matching positions in rankTimes: the number of thresholds met is the rank.
 */
#include "core/config/mission_rank_config.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void MissionRankConfig::Describe(Smeltry::TypeBuilder<MissionRankConfig>& t) {
    t.Field("rankTimes", &MissionRankConfig::rankTimes);
}

MissionRank MissionRankConfig::GetMissionRankForTime(float time) const {
    // With thresholds 300, 240, 180, 120 and a time of 200, the first two count, 180 ends the
    // loop, and 2 is BRank.
    int rank = 0;
    for (float threshold : rankTimes) {
        if (threshold < time) break;
        ++rank;
    }
    // Extra thresholds past the SRank one cannot earn more than SRank.
    return static_cast<MissionRank>(std::min(rank, MissionRankExtensions::RankValue(MissionRank::SRank)));
}

float MissionRankConfig::GetTimeForRank(MissionRank rank) const {
    if (rank == MissionRank::DRank) {
        Smeltry::Debug::LogError("Looks like you tried to get time for D rank! This does not have a time!");
        return 599;
    }
    // DRank has no threshold, so CRank, number 1, sits at index 0.
    const int index = MissionRankExtensions::RankValue(rank) - 1;
    // The index stays signed until checked, so a rank of -3 is caught as -4.
    if (index < 0 || static_cast<std::size_t>(index) >= rankTimes.size()) {
        throw Smeltry::ArgumentOutOfRangeException("rank", fmt::format("Invalid rank index {0}", index));
    }
    return rankTimes[static_cast<std::size_t>(index)];
}

std::string MissionRankConfig::GetRankString(MissionRank rank) {
    switch (rank) {
        case MissionRank::DRank:
            return "D";
        case MissionRank::CRank:
            return "C";
        case MissionRank::BRank:
            return "B";
        case MissionRank::ARank:
            return "A";
        case MissionRank::SRank:
            return "S";
    }
    // Reached by numbers outside 0 to 4 that were cast to MissionRank.
    throw Smeltry::ArgumentOutOfRangeException(
        "rank", fmt::format("Invalid rank {0}", MissionRankExtensions::RankValue(rank)));
}

}  // namespace Grimhollow::Config
