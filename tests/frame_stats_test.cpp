#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/durable_file.h"
#include "engine/testing/temporary_directory.h"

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

// Frames played through BeginFrame and EndFrame: from the 72nd on they are warm, except one that
// writes a file, whose allocations (the document it writes) stay out of the figure.
TEST(FrameStatsTest, AFrameThatWritesAFileIsNotAWarmFrame) {
    const Smeltry::Testing::TemporaryDirectory directory("frame_stats");
    const std::string path = (directory.Path() / "record.json").string();
    FrameStats stats;
    std::string kept;
    const auto frame = [&](bool writes) {
        stats.BeginFrame();
        kept.assign(64, 'x');  // longer than a string's inline room: one allocation a frame
        if (writes) Smeltry::DurableFile::WriteAtomically(path, "{}");
        kept.clear();
        kept.shrink_to_fit();
        stats.EndFrame();
    };
    for (int i = 0; i < FrameStats::kSettleFrames + 3; ++i) frame(false);
    const FrameStats::Summary before = stats.Summarise();
    ASSERT_EQ(before.warmFrames, 4u);
    const double perFrame = before.allocationsPerWarmFrame;
    ASSERT_GT(perFrame, 0.0);

    frame(true);
    frame(false);
    const FrameStats::Summary after = stats.Summarise();
    EXPECT_EQ(after.frames, before.frames + 2);
    EXPECT_EQ(after.warmFrames, 5u);
    EXPECT_DOUBLE_EQ(after.allocationsPerWarmFrame, perFrame);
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
