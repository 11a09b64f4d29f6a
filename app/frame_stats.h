#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/testing/allocation_counter.h"

namespace Grimhollow::App {

// What --stats reports at the end of a run: how long each frame took on the wall clock, and the
// heap allocations of the warm frames. A frame is warm from one second (72 frames) after the last
// frame that opened a scene or ran under a scene change: the loads and the first frames of what
// they bring (Start calls, first pools) are not what a frame of play costs. Nor is a frame that
// writes a file (the save, the online records): it waits on the disk, and what it allocates is the
// document it writes; it counts for the frame time and is left out of the warm frames.
class FrameStats {
  public:
    static constexpr int kSettleFrames = 72;

    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Around each Application::Step.
    void BeginFrame();
    void EndFrame();

    // The figures over the frames so far: milliseconds, nearest rank.
    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double percentile99Ms = 0.0;
        double worstMs = 0.0;
        std::size_t warmFrames = 0;
        double allocationsPerWarmFrame = 0.0;
    };
    Summary Summarise() const;
    // Two lines, as --stats prints them on stderr.
    static std::string Report(const Summary& summary);

    // Adds one frame that took `milliseconds`; `warm` with the allocations it made.
    void Add(double milliseconds, bool warm, std::size_t allocations);

  private:
    Smeltry::Testing::AllocationCounter counter;
    Smeltry::Subscription sceneLoads;
    std::vector<double> frameMs;
    std::size_t warmFrames = 0;
    std::size_t warmAllocations = 0;
    long long beganNs = 0;
    std::size_t writesAtBegin = 0;
    int scenesOpened = 0;
    int sinceCold = 0;
};

}  // namespace Grimhollow::App
