/*
 * Checks that recorders follow the markers fed to the profiler and that a restart of the
 * application forgets them.
 */
#include "engine/render/profiler_recorder.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using RecorderTest = Testing::EngineFixture;

TEST_F(RecorderTest, ARecorderReadsItsMarkersLatestFrameOnceTheMarkerIsFed) {
    // Made before the first feed on purpose: the same recorder must turn valid later, without
    // being fetched again.
    const Recorder recorder = Recorder::Get("RenderLoop.Draw");
    EXPECT_FALSE(recorder.valid());
    EXPECT_EQ(recorder.elapsedNanoseconds(), 0);
    ProfilerMarkers::Feed("RenderLoop.Draw", 2'500'000, 3);
    EXPECT_TRUE(recorder.valid());
    EXPECT_EQ(recorder.elapsedNanoseconds(), 2'500'000);
    EXPECT_EQ(recorder.sampleBlockCount(), 3);
    // The second feed replaces the first, so 1000 is expected and not 2501000.
    ProfilerMarkers::Feed("RenderLoop.Draw", 1'000, 1);
    EXPECT_EQ(recorder.elapsedNanoseconds(), 1'000);
    EXPECT_FALSE(Recorder::Get("Shadows.Draw").valid());
    EXPECT_FALSE(Recorder::Get("").valid());
}

TEST_F(RecorderTest, ANewRunKnowsNoMarker) {
    ProfilerMarkers::Feed("RenderLoop.Draw", 10, 1);
    // The markers are static and outlive a run within one process, so the restart has to clear
    // them.
    Application::Shutdown();
    Application::Initialize();
    EXPECT_FALSE(ProfilerMarkers::Exists("RenderLoop.Draw"));
}

}  // namespace
}  // namespace Smeltry
