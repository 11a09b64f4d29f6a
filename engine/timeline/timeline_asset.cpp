/*
 * Ties the timeline's records to their content field names, refuses values that cannot be played,
 * and works out the length that a director plays to.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void TimelineClip::Describe(TypeBuilder<TimelineClip>& t) {
    t.Field("start", &TimelineClip::start).Public();
    t.Field("duration", &TimelineClip::duration).Public();
    t.Field("asset", &TimelineClip::asset).Public();
}

void TimelineClip::OnContentLoaded() const {
    // A start of exactly 0 is allowed, and so is a duration of 0: such a clip still starts once.
    if (start < 0.0) throw ArgumentException("a clip cannot start before 0");
    if (duration < 0.0) throw ArgumentException("a clip cannot last less than 0 seconds");
}

void SignalEmitter::Describe(TypeBuilder<SignalEmitter>& t) {
    t.Field("time", &SignalEmitter::time).Public();
    t.Field("signal", &SignalEmitter::signal).Public();
}

void SignalEmitter::OnContentLoaded() const {
    if (time < 0.0) throw ArgumentException("a signal cannot come before 0");
    if (signal.empty()) throw ArgumentException("a signal needs its name");
}

void TimelineAsset::Describe(TypeBuilder<TimelineAsset>& t) {
    t.Field("clips", &TimelineAsset::clips_);
    t.Field("signals", &TimelineAsset::signals_);
}

// Clips may overlap and stand in any order, so every end is compared: ends at 1, 2.5 and 1.5 with
// a signal at 2 give 2.5. An empty timeline gives 0.
double TimelineAsset::duration() const {
    double end = 0.0;
    for (const TimelineClip& clip : clips_) end = std::max(end, clip.end());
    for (const SignalEmitter& signal : signals_) end = std::max(end, signal.time);
    return end;
}

}  // namespace Smeltry
