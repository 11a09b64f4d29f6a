/*
 * Measures how much time rendering takes per frame and writes the averages to the debug canvas.
 * Awake looks up a recorder for each profiler marker, Update adds up their times and call counts
 * every frame, and ComposeStats turns the sums into text once enough time has passed. The sums
 * then start again from zero while the text stays, so the canvas keeps showing the last finished
 * average.
 */
#include "debug/vr_srp_batcher_profiler.h"

#include <fmt/format.h>

#include "debug/debug_canvas.h"
#include "engine/object/time.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"

namespace Grimhollow::Debug {

void VRSrpBatcherProfiler::Awake() {
    // The order matters: ComposeStats picks entries of recordersList by their SrpbMarkers value,
    // so each row here must stand at its marker's position.
    static const std::array<std::pair<const char*, const char*>, 10> kMarkers{{
        {"RenderLoop.Draw", ""},
        {"Shadows.Draw", ""},
        {"SRPBatcher.Draw", "RenderLoopNewBatcher.Draw"},
        {"SRPBatcherShadow.Draw", "ShadowLoopNewBatcher.Draw"},
        {"RenderLoopDevice.Idle", ""},
        {"StdRender.ApplyShader", ""},
        {"StdShadow.ApplyShader", ""},
        {"SRPBRender.ApplyShader", ""},
        {"SRPBShadow.ApplyShader", ""},
        {"PrepareBatchRendererGroupNodes", ""},
    }};
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        RecorderEntry& entry = recordersList[i];
        entry.name = kMarkers[i].first;
        entry.oldName = kMarkers[i].second;
        Smeltry::Recorder recorder = Smeltry::Recorder::Get(entry.name);
        // The second name is tried only when the first gives no valid recorder. A marker found
        // under neither name is skipped in Update, and its averages stay at 0.
        if (!recorder.valid() && !entry.oldName.empty()) recorder = Smeltry::Recorder::Get(entry.oldName);
        entry.hasRecorder = recorder.valid();
        if (entry.hasRecorder) entry.recorder = std::move(recorder);
    }
    ResetStats();
}

void VRSrpBatcherProfiler::ResetStats() {
    statsText = kGatheringText;
    // Update calls ResetCounters alone, because resetting the text as well would wipe each result
    // as soon as it was made.
    ResetCounters();
}

void VRSrpBatcherProfiler::ResetCounters() {
    frameCount = 0;
    accumulatedDeltaTime = 0.0f;
    for (RecorderEntry& entry : recordersList) {
        entry.callCount = 0;
        entry.accTime = 0.0f;
    }
}

void VRSrpBatcherProfiler::Update() {
    const Smeltry::RenderPipelineAsset* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline();
    const bool batcherOn = pipeline != nullptr && pipeline->useSrpBatcher();
    // Unscaled time keeps the averaging period and the frame rate right when the game is slowed or
    // paused.
    accumulatedDeltaTime += Smeltry::Time::unscaledDeltaTime();
    ++frameCount;
    for (RecorderEntry& entry : recordersList) {
        if (!entry.hasRecorder) continue;
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
        entry.accTime += static_cast<float>(entry.recorder.elapsedNanoseconds()) / 1000000.0f;
        entry.callCount += entry.recorder.sampleBlockCount();
    }
    if (accumulatedDeltaTime >= K_AVERAGE_STAT_DURATION) {
        // Has to run before the counters are cleared, since it divides by frameCount, which is at
        // least 1 here. The batcher state is that of the current frame, while the sums cover the
        // whole period.
        statsText = ComposeStats(batcherOn);
        ResetCounters();
    }
    DebugCanvas::Log(LOG_CATEGORY, statsText);
}

std::string VRSrpBatcherProfiler::ComposeStats(bool batcherOn) const {
    const float frames = static_cast<float>(frameCount);
    const auto avg = [&](SrpbMarkers m) {
        return recordersList[static_cast<std::size_t>(m)].accTime / frames;
    };
    const auto calls = [&](SrpbMarkers m) {
        return recordersList[static_cast<std::size_t>(m)].callCount / frameCount;
    };
    using M = SrpbMarkers;
    // The total adds up five markers. The render thread's idle time is not one of them; it is only
    // printed beside the total.
    std::string text = fmt::format(
        "SRP Active = {} Accumulated time for RenderLoop.Draw and ShadowLoop.Draw (all threads)\n{:.2f}ms "
        "CPU "
        "Rendering time ( incl {:.2f}ms RT idle )\n",
        batcherOn ? "True" : "False",
        avg(M::KStdRenderDraw) + avg(M::KStdShadowDraw) + avg(M::KSrpbRenderDraw) + avg(M::KSrpbShadowDraw) +
            avg(M::KPrepareBatchRendererGroupNodes),
        avg(M::KRenderThreadIdle));
    // With the batcher off its lines are left out, though its draw markers still count towards the
    // total above.
    if (batcherOn) {
        text += fmt::format("  {:.2f}ms SRP Batcher code path\n",
                            avg(M::KSrpbRenderDraw) + avg(M::KSrpbShadowDraw));
        text += fmt::format("    {:.2f}ms All objects ( {} ApplyShader calls )\n", avg(M::KSrpbRenderDraw),
                            calls(M::KSrpbRenderApplyShader));
        text += fmt::format("    {:.2f}ms Shadows ( {} ApplyShader calls )\n", avg(M::KSrpbShadowDraw),
                            calls(M::KSrpbShadowApplyShader));
    }
    text += fmt::format("  {:.2f}ms Standard code path\n", avg(M::KStdRenderDraw) + avg(M::KStdShadowDraw));
    text += fmt::format("    {:.2f}ms All objects ( {} ApplyShader calls )\n", avg(M::KStdRenderDraw),
                        calls(M::KStdRenderApplyShader));
    text += fmt::format("    {:.2f}ms Shadows ( {} ApplyShader calls )\n", avg(M::KStdShadowDraw),
                        calls(M::KStdShadowApplyShader));
    text += fmt::format("  {:.2f}ms PIR Prepare Group Nodes ( {} calls )\n",
                        avg(M::KPrepareBatchRendererGroupNodes), calls(M::KPrepareBatchRendererGroupNodes));
    // With 72 frames in 1 second this prints 13.89ms and 72 FPS. The cast drops the fraction, so
    // 71.9 shows as 71.
    text += fmt::format("Global Main Loop: {:.2f}ms ({} FPS)\n", accumulatedDeltaTime * 1000.0f / frames,
                        static_cast<int>(frames / accumulatedDeltaTime));
    return text;
}

}  // namespace Grimhollow::Debug
