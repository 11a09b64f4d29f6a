/*
 * Pins down the arithmetic of ArcadeScore at its edges: truncation, negative input, NaN and
 * saturation at the largest int.
 */
#include "arcade/arcade_score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Grimhollow::Arcade {
namespace {

TEST(ArcadeScoreTest, LevelPointsAreBonusOverAHundredTimesTheSecondsLeftTimesAThousandTruncated) {
    struct Case {
        float bonus;
        float remaining;
        int points;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The second row shows truncation: 125 / 100 x 40.25 x 1000 is 50312.5, which becomes 50312.
    // Negative time is stopped before the multiplication, while a negative bonus is caught by the
    // check on the product.
    for (const Case& c :
         {Case{100.0f, 61.5f, 61500}, Case{125.0f, 40.25f, 50312}, Case{150.0f, 10.0f, 15000},
          Case{100.0f, 0.0f, 0},
          // A completed level never takes points away.
          Case{100.0f, -3.5f, 0}, Case{-50.0f, 10.0f, 0},
          // Beyond what an int holds, and NaN, never reach an undefined conversion.
          Case{1.0e6f, 1.0e6f, kMax}, Case{100.0f, std::numeric_limits<float>::infinity(), kMax},
          Case{100.0f, std::nanf(""), 0}, Case{std::nanf(""), 10.0f, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.bonus << "% with " << c.remaining << " s");
        EXPECT_EQ(ArcadeScore::LevelPoints(c.bonus, c.remaining), c.points);
    }
}

TEST(ArcadeScoreTest, AddingPointsSaturatesAtTheLargestScore) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(ArcadeScore::AddPoints(1000, 234), 1234);
    // One point past the limit is the smallest overflow, so this row would expose an off-by-one in
    // the guard.
    EXPECT_EQ(ArcadeScore::AddPoints(kMax - 10, 11), kMax);
    EXPECT_EQ(ArcadeScore::AddPoints(kMax, kMax), kMax);
}

}  // namespace
}  // namespace Grimhollow::Arcade
