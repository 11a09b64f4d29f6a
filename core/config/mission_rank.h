/*
 * Numbers the ranks from worst to best, so that they can be compared and raised by plain
 * arithmetic.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Config {

enum class MissionRank : std::int32_t {
    DRank = 0,
    CRank = 1,
    BRank = 2,
    ARank = 3,
    SRank = 4,
};

struct MissionRankExtensions {
    static constexpr int RankValue(MissionRank rank) { return static_cast<int>(rank); }
    // The next better rank; SRank stays SRank.
    static constexpr MissionRank NextRank(MissionRank rank) {
        // Values above SRank also end at SRank, so the result never passes it.
        return RankValue(rank) >= RankValue(MissionRank::SRank)
                   ? MissionRank::SRank
                   : static_cast<MissionRank>(RankValue(rank) + 1);
    }
};

}  // namespace Grimhollow::Config
