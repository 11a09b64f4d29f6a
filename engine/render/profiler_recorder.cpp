/*
 * Keeps the latest figures of each profiler marker in one process-wide map, which feeding writes
 * and recorders read. A recorder holds only a name and looks it up at each call, so it may be made
 * before its marker exists and loses it again on `Reset`.
 */
#include "engine/render/profiler_recorder.h"

#include <map>

namespace Smeltry {
namespace {

struct MarkerFigures {
    std::int64_t elapsedNanoseconds = 0;
    int sampleBlockCount = 0;
};

std::map<std::string, MarkerFigures, std::less<>>& Markers() {
    static std::map<std::string, MarkerFigures, std::less<>> markers;
    return markers;
}

const MarkerFigures* FindMarker(std::string_view name) {
    const auto& markers = Markers();
    // `std::less<>` lets the map compare a `string_view` directly, without building a string.
    const auto it = markers.find(name);
    return it != markers.end() ? &it->second : nullptr;
}

}  // namespace

void ProfilerMarkers::Feed(std::string_view name, std::int64_t elapsedNanoseconds, int sampleBlockCount) {
    auto& markers = Markers();
    auto it = markers.find(name);
    if (it == markers.end()) it = markers.emplace(std::string(name), MarkerFigures{}).first;
    // Replaces the figures and adds nothing up: 2500000 ns, then 1000 ns, reads as 1000.
    it->second = MarkerFigures{elapsedNanoseconds, sampleBlockCount};
}

bool ProfilerMarkers::Exists(std::string_view name) {
    return FindMarker(name) != nullptr;
}

void ProfilerMarkers::Reset() {
    Markers().clear();
}

Recorder Recorder::Get(std::string name) {
    return Recorder(std::move(name));
}

bool Recorder::valid() const {
    // An empty name is invalid even if a marker was fed under it.
    return !name_.empty() && FindMarker(name_) != nullptr;
}

std::int64_t Recorder::elapsedNanoseconds() const {
    const MarkerFigures* figures = FindMarker(name_);
    return figures ? figures->elapsedNanoseconds : 0;
}

int Recorder::sampleBlockCount() const {
    const MarkerFigures* figures = FindMarker(name_);
    return figures ? figures->sampleBlockCount : 0;
}

}  // namespace Smeltry
