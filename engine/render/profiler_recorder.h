#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Smeltry {

// The engine profiler's markers and the timing recorders that read them. Headless, nothing is drawn
// and no marker exists until something feeds it: a marker's figures are those of the latest
// frame fed. Cleared by Application::Initialize.
class ProfilerMarkers {
  public:
    // Makes the marker known (a recorder of it becomes valid) with what its latest frame took.
    static void Feed(std::string_view name, std::int64_t elapsedNanoseconds, int sampleBlockCount);
    static bool Exists(std::string_view name);
    static void Reset();
};

// Reads one marker by name: valid while the marker exists; figures of an unknown marker are 0.
class Recorder {
  public:
    Recorder() = default;
    // The recorder of `name`; check `valid()` before trusting it.
    static Recorder Get(std::string name);

    bool valid() const;
    const std::string& markerName() const { return name_; }
    // Nanoseconds the marker's samples took in the latest frame, over all threads.
    std::int64_t elapsedNanoseconds() const;
    // How many times the marker was entered in the latest frame.
    int sampleBlockCount() const;

  private:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace Smeltry
