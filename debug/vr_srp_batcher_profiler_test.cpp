/*
 * Runs the profiler inside the engine fixture and compares its whole text with figures worked out
 * by hand. The fixture fixes the frame length and installs a render pipeline as the current one,
 * FeedMarkers supplies known timings, and each test then adds a profiler to a new object and
 * counts frames. The text must stay at its gathering message until a full second has passed.
 */
#include "debug/vr_srp_batcher_profiler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/graphics_settings.h"
#include "engine/render/profiler_recorder.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Debug {
namespace {

// Frames of 1/8 s: a second of statistics is eight frames.
class VRSrpBatcherProfilerTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        auto settings = EngineFixture::MakeSettings();
        // An eighth is exact in binary, so eight additions make exactly 1.0 and the averaging
        // period ends on the eighth frame without rounding drift.
        settings.frameDelta = 0.125f;
        return settings;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        pipeline = std::make_unique<Smeltry::RenderPipelineAsset>();
        Smeltry::GraphicsSettings::SetCurrentRenderPipeline(pipeline.get());
    }
    void TearDown() override {
        // The settings were given a raw pointer to the asset this fixture owns, so it is cleared
        // before the asset is destroyed.
        Smeltry::GraphicsSettings::SetCurrentRenderPipeline(nullptr);
        pipeline.reset();
        EngineFixture::TearDown();
    }

    // Every marker fed with the same figures each frame: draws 1 ms to 10 ms by index, the old
    // batcher names standing in for the new ones.
    static void FeedMarkers() {
        // The order follows the values of SrpbMarkers, since the figures are derived from the
        // index: StdRender.ApplyShader at index 5 gets 6 ms and 18 calls.
        const char* names[] = {"RenderLoop.Draw",           "Shadows.Draw",
                               "RenderLoopNewBatcher.Draw", "ShadowLoopNewBatcher.Draw",
                               "RenderLoopDevice.Idle",     "StdRender.ApplyShader",
                               "StdShadow.ApplyShader",     "SRPBRender.ApplyShader",
                               "SRPBShadow.ApplyShader",    "PrepareBatchRendererGroupNodes"};
        for (int i = 0; i < 10; ++i)
            Smeltry::ProfilerMarkers::Feed(names[i], (i + 1) * 1'000'000LL, 3 * (i + 1));
    }

    std::unique_ptr<Smeltry::RenderPipelineAsset> pipeline;
};

TEST_F(VRSrpBatcherProfilerTest, TheStatisticsHoldTheBatcherLinesOnlyWhileTheBatcherIsOn) {
    // The 20 ms total is 1 + 2 + 3 + 4 for the draws plus 10 for the group nodes; the 5 ms of idle
    // time is only quoted, not added.
    const char* kBatcherOn =
        "SRP Active = True Accumulated time for RenderLoop.Draw and ShadowLoop.Draw (all threads)\n"
        "20.00ms CPU Rendering time ( incl 5.00ms RT idle )\n"
        "  7.00ms SRP Batcher code path\n"
        "    3.00ms All objects ( 24 ApplyShader calls )\n"
        "    4.00ms Shadows ( 27 ApplyShader calls )\n"
        "  3.00ms Standard code path\n"
        "    1.00ms All objects ( 18 ApplyShader calls )\n"
        "    2.00ms Shadows ( 21 ApplyShader calls )\n"
        "  10.00ms PIR Prepare Group Nodes ( 30 calls )\n"
        "Global Main Loop: 125.00ms (8 FPS)\n";
    // The total stays at 20 ms: the 7 ms of the batcher path still count, although their lines are
    // left out.
    const char* kBatcherOff =
        "SRP Active = False Accumulated time for RenderLoop.Draw and ShadowLoop.Draw (all threads)\n"
        "20.00ms CPU Rendering time ( incl 5.00ms RT idle )\n"
        "  3.00ms Standard code path\n"
        "    1.00ms All objects ( 18 ApplyShader calls )\n"
        "    2.00ms Shadows ( 21 ApplyShader calls )\n"
        "  10.00ms PIR Prepare Group Nodes ( 30 calls )\n"
        "Global Main Loop: 125.00ms (8 FPS)\n";
    struct Case {
        bool batcherOn;
        const char* text;
    };
    for (const Case& c : {Case{true, kBatcherOn}, Case{false, kBatcherOff}}) {
        FeedMarkers();
        pipeline->SetUseSrpBatcher(c.batcherOn);
        auto* profiler = Smeltry::Trellin::Create("Profiler")->AddComponent<VRSrpBatcherProfiler>();
        // Seven frames make 0.875 s, just short of the averaging period.
        RunFrames(7);
        EXPECT_EQ(profiler->StatsText(), "Gathering data...");
        RunFrames(1);
        EXPECT_EQ(profiler->StatsText(), c.text);
        profiler->ResetStats();
        EXPECT_EQ(profiler->StatsText(), "Gathering data...");
        // Removed before the next case, so that only one profiler runs at a time.
        Smeltry::Object::DestroyImmediate(profiler->GetTrellin());
    }
}

TEST_F(VRSrpBatcherProfilerTest, MarkersThatDoNotExistReadAsNothing) {
    auto* profiler = Smeltry::Trellin::Create("Profiler")->AddComponent<VRSrpBatcherProfiler>();
    RunFrames(8);
    // The first newline is at index 88, so a search from 100 finds the end of the second line, and
    // the + 1 keeps that newline in the comparison.
    EXPECT_EQ(profiler->StatsText().substr(0, profiler->StatsText().find('\n', 100) + 1),
              "SRP Active = True Accumulated time for RenderLoop.Draw and ShadowLoop.Draw (all threads)\n"
              "0.00ms CPU Rendering time ( incl 0.00ms RT idle )\n");
}

}  // namespace
}  // namespace Grimhollow::Debug
