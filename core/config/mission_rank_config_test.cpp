/*
 * Checks the conversions between times, ranks and letters, mostly through tables of cases run in a
 * loop. Besides regular four-step lists, the tables hold empty, short, overlong and unordered
 * ones, and ranks cast from numbers the enum does not name. Failures are checked by exception type
 * and exact message, so rewording a message breaks these tests.
 */
#include "core/config/mission_rank_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Config {
namespace {

// The outer braces fill the struct and the inner ones its vector of CRank, BRank, ARank and SRank
// times.
const MissionRankConfig kStandard{{300, 240, 180, 120}};

TEST(MissionRankConfigTest, RankForTimeCountsThresholdsNotBelowTheTime) {
    struct Case {
        std::vector<float> thresholds;
        float time;
        MissionRank expected;
    };
    // A time equal to a threshold still earns its rank: 120 gives SRank and 180 gives ARank, while
    // 301 misses even the first. Without thresholds nothing can be earned, and a list of two stops
    // at BRank.
    const Case cases[] = {
        {{300, 240, 180, 120}, 100, MissionRank::SRank},
        {{300, 240, 180, 120}, 120, MissionRank::SRank},
        {{300, 240, 180, 120}, 180, MissionRank::ARank},
        {{300, 240, 180, 120}, 200, MissionRank::BRank},
        {{300, 240, 180, 120}, 300, MissionRank::CRank},
        {{300, 240, 180, 120}, 301, MissionRank::DRank},
        {{}, 1, MissionRank::DRank},
        {{300, 240}, 10, MissionRank::BRank},
        // Misauthored: a later threshold above an earlier one is never reached.
        {{100, 200, 50, 40}, 150, MissionRank::DRank},
        // Thresholds past the fourth cannot earn more than SRank.
        {{300, 240, 180, 120, 60}, 10, MissionRank::SRank},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionRankConfig{c.thresholds}.GetMissionRankForTime(c.time), c.expected)
            << "time " << c.time;
    }
}

TEST(MissionRankConfigTest, TimeForRankIsItsThreshold) {
    EXPECT_FLOAT_EQ(kStandard.GetTimeForRank(MissionRank::CRank), 300);
    EXPECT_FLOAT_EQ(kStandard.GetTimeForRank(MissionRank::ARank), 180);
    EXPECT_FLOAT_EQ(kStandard.GetTimeForRank(MissionRank::SRank), 120);
}

TEST(MissionRankConfigTest, DRankHasNoTimeAndLogsAnError) {
    // Has to exist before the call, so that it catches the error logged there.
    Smeltry::Testing::LogCapture log;
    EXPECT_FLOAT_EQ(kStandard.GetTimeForRank(MissionRank::DRank), 599);
    // Compares the whole list, so a second logged error would fail the test too.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Looks like you tried to get time for D rank! This does not have a time!"});
}

TEST(MissionRankConfigTest, TimeForARankWithoutThresholdFails) {
    struct Case {
        std::vector<float> thresholds;
        int rank;
        const char* message;
    };
    // The message shows the index, one below the rank: rank 3 needs index 2, which a list of two
    // lacks, and -3 becomes -4.
    const Case cases[] = {
        {{300, 240}, 3, "Invalid rank index 2"},
        {{}, 1, "Invalid rank index 0"},
        {{300, 240, 180, 120}, 9, "Invalid rank index 8"},
        {{300, 240, 180, 120}, -3, "Invalid rank index -4"},
    };
    for (const Case& c : cases) {
        try {
            MissionRankConfig{c.thresholds}.GetTimeForRank(static_cast<MissionRank>(c.rank));
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "rank " << c.rank << " must fail";
        } catch (const Smeltry::ArgumentOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(MissionRankConfigTest, RankStrings) {
    const std::pair<MissionRank, const char*> cases[] = {{MissionRank::DRank, "D"},
                                                         {MissionRank::CRank, "C"},
                                                         {MissionRank::BRank, "B"},
                                                         {MissionRank::ARank, "A"},
                                                         {MissionRank::SRank, "S"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(MissionRankConfig::GetRankString(rank), text);
    try {
        // The enum has a fixed underlying type, so the cast is well defined and 7 reaches the
        // throw after the switch.
        MissionRankConfig::GetRankString(static_cast<MissionRank>(7));
        FAIL() << "an unknown rank must fail";
    } catch (const Smeltry::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "Invalid rank 7");
    }
}

// Covers the step onto SRank as well as the stop there.
TEST(MissionRankExtensionsTest, NextRankStopsAtSRank) {
    const std::pair<MissionRank, MissionRank> cases[] = {{MissionRank::DRank, MissionRank::CRank},
                                                         {MissionRank::CRank, MissionRank::BRank},
                                                         {MissionRank::ARank, MissionRank::SRank},
                                                         {MissionRank::SRank, MissionRank::SRank}};
    for (const auto& [rank, next] : cases) EXPECT_EQ(MissionRankExtensions::NextRank(rank), next);
    EXPECT_EQ(MissionRankExtensions::RankValue(MissionRank::BRank), 2);
}

}  // namespace
}  // namespace Grimhollow::Config
