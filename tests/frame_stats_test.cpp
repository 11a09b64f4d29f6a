#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace Grimhollow::App {
namespace {

// Nearest-rank figures over every frame; the allocations count only the warm ones.
TEST(FrameStatsTest, SummarisesTheFrameTimesAndTheWarmFramesAllocations) {
    FrameStats stats;
    // 100 frames of 1 to 100 ms, the odd ones warm with 3 allocations each, the even ones cold with
    // 1000.
    for (int ms = 100; ms >= 1; --ms) stats.Add(ms, ms % 2 == 1, ms % 2 == 1 ? 3 : 1000);
    const FrameStats::Summary summary = stats.Summarise();
    EXPECT_EQ(summary.frames, 100u);
    EXPECT_DOUBLE_EQ(summary.medianMs, 50.0);
    EXPECT_DOUBLE_EQ(summary.percentile99Ms, 99.0);
    EXPECT_DOUBLE_EQ(summary.worstMs, 100.0);
    EXPECT_EQ(summary.warmFrames, 50u);
    EXPECT_DOUBLE_EQ(summary.allocationsPerWarmFrame, 3.0);
    EXPECT_EQ(FrameStats::Report(summary),
              "Frame time over 100 frames: median 50.00 ms, 99th percentile 99.00 ms, worst 100.00 ms\n"
              "Allocations per warm frame: 3.0 over 50 warm frames\n");
}

TEST(FrameStatsTest, ARunWithoutFramesReportsNothingButZeros) {
    const FrameStats stats;
    const FrameStats::Summary summary = stats.Summarise();
    EXPECT_EQ(summary.frames, 0u);
    EXPECT_EQ(summary.warmFrames, 0u);
    EXPECT_DOUBLE_EQ(summary.worstMs, 0.0);
}

}  // namespace
}  // namespace Grimhollow::App
