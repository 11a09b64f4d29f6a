#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/timeline/playable_asset.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// A span of a timeline with its content.
struct TimelineClip {
    double start = 0.0;     // seconds from the timeline's start, 0 or more
    double duration = 0.0;  // seconds, 0 or more
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }

    static void Describe(TypeBuilder<TimelineClip>& t);
    void OnContentLoaded() const;
};

// A named cue at a point of a timeline: the director's signal receivers react to it.
struct SignalEmitter {
    double time = 0.0;
    std::string signal;

    static void Describe(TypeBuilder<SignalEmitter>& t);
    void OnContentLoaded() const;
};

// A timeline: clips and signals over time, played by a PlayableDirector. A configuration record
// (docs/content-format.md). Changes made in code reach a director the next time it starts.
class TimelineAsset : public Asset {
    SMELTRY_TYPE(TimelineAsset, Asset)

  public:
    TimelineAsset() = default;
    static void Describe(TypeBuilder<TimelineAsset>& t);

    const std::vector<TimelineClip>& clips() const { return clips_; }
    const std::vector<SignalEmitter>& signals() const { return signals_; }
    void AddClip(TimelineClip clip) { clips_.push_back(std::move(clip)); }
    void AddSignal(SignalEmitter signal) { signals_.push_back(std::move(signal)); }

    // Seconds to the end of the last clip or signal.
    double duration() const;

  private:
    std::vector<TimelineClip> clips_;
    std::vector<SignalEmitter> signals_;
};

}  // namespace Smeltry
