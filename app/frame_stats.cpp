/*
 * Measures frames between BeginFrame and EndFrame and sums them up on request. BeginFrame notes
 * the state to compare with, and EndFrame works out the frame's length and whether it was warm,
 * then hands both to Add. Add keeps every length but counts allocations for warm frames alone. The
 * two calls must come in pairs, as they share the start time, the counter and the scene count.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "core/loading/scene_loader.h"
#include "engine/data/durable_file.h"
#include "engine/scene/scene_manager.h"

namespace Grimhollow::App {

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The value below which `fraction` of the sorted values lie, by nearest rank.
double NearestRank(const std::vector<double>& sorted, double fraction) {
    // Ten values at 0.5 give rank 5, index 4; at 0.99 the rank 9.9 rounds up to 10, the last
    // value. The list must not be empty, which Summarise sees to.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameStats::FrameStats() {
    // A long run's frames fit without the list growing in the middle of a measured frame.
    frameMs.reserve(72 * 60 * 10);
    sceneLoads = Smeltry::SceneManager::SceneLoaded().Add(
        [this](Smeltry::Scene, Smeltry::LoadSceneMode) { ++scenesOpened; });
}

FrameStats::~FrameStats() = default;

void FrameStats::BeginFrame() {
    // Starts at 1 under a scene change, so a frame in which the change ends is still cold.
    scenesOpened = Core::Loading::SceneLoader::IsChangingScene() ? 1 : 0;
    writesAtBegin = Smeltry::DurableFile::WritesBegun();
    counter.Reset();
    beganNs = NowNs();
}

void FrameStats::EndFrame() {
    const long long endedNs = NowNs();
    const std::size_t allocations = counter.Allocations();
    const bool cold = scenesOpened > 0 || Core::Loading::SceneLoader::IsChangingScene();
    // A cold frame sets 0, so the 72nd frame after it is the first that can be warm. A file write
    // leaves this count alone and costs only its own frame.
    sinceCold = cold ? 0 : sinceCold + 1;
    const bool wroteFile = Smeltry::DurableFile::WritesBegun() != writesAtBegin;
    Add(static_cast<double>(endedNs - beganNs) / 1.0e6, sinceCold >= kSettleFrames && !wroteFile,
        allocations);
}

void FrameStats::Add(double milliseconds, bool warm, std::size_t allocations) {
    frameMs.push_back(milliseconds);
    if (!warm) return;
    ++warmFrames;
    warmAllocations += allocations;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    summary.frames = frameMs.size();
    summary.warmFrames = warmFrames;
    if (warmFrames > 0)
        summary.allocationsPerWarmFrame =
            static_cast<double>(warmAllocations) / static_cast<double>(warmFrames);
    if (frameMs.empty()) return summary;
    // Sorts a copy, so the recorded frames stay in the order they ran.
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    summary.medianMs = NearestRank(sorted, 0.5);
    summary.percentile99Ms = NearestRank(sorted, 0.99);
    summary.worstMs = sorted.back();
    return summary;
}

std::string FrameStats::Report(const Summary& summary) {
    return fmt::format(
        "Frame time over {} frames: median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms\n"
        "Allocations per warm frame: {:.1f} over {} warm frames\n",
        summary.frames, summary.medianMs, summary.percentile99Ms, summary.worstMs,
        summary.allocationsPerWarmFrame, summary.warmFrames);
}

}  // namespace Grimhollow::App
