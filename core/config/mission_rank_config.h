#pragma once

#include <string>
#include <vector>

#include "core/config/mission_rank.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// A mission's rank thresholds in seconds: the times for CRank, BRank, ARank and SRank, in that
// order, each not above the one before.
struct MissionRankConfig {
    std::vector<float> rankTimes;

    // The rank a completion time earns; a time equal to a threshold earns it.
    MissionRank GetMissionRankForTime(float time) const;
    // The time needed for the rank. DRank has none: it logs an error and answers 599.
    float GetTimeForRank(MissionRank rank) const;
    // "D" to "S".
    static std::string GetRankString(MissionRank rank);

    static void Describe(Smeltry::TypeBuilder<MissionRankConfig>& t);
};

}  // namespace Grimhollow::Config
