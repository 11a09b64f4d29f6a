/*
 * Turns a timeline into a sorted list of cues and calls each as the playhead passes it. Play
 * reaches Build, which fills cues_ and behaviours_; Update then moves the playhead through
 * Advance, which starts behaviours or lets Emit pass a signal on. Such a call may pause, stop or
 * restart the director, so LetGo raises generation_ whenever a built timeline is dropped, and
 * Build and Advance compare it after a call returns.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/timeline/signal_receiver.h"

namespace Smeltry {

void DirectorReference::Describe(TypeBuilder<DirectorReference>& t) {
    t.Field("name", &DirectorReference::name).Public();
    t.Field("value", &DirectorReference::value).Public();
}

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Describe(TypeBuilder<PlayableDirector>& t) {
    t.Field("playableAsset", &PlayableDirector::playableAsset_);
    t.Field("references", &PlayableDirector::references_);
    t.Method("Play", &PlayableDirector::Play);
    t.Method("Pause", &PlayableDirector::Pause);
    t.Method("Resume", &PlayableDirector::Resume);
    t.Method("Stop", &PlayableDirector::Stop);
}

void PlayableDirector::OnContentLoaded() const {
    for (std::size_t i = 0; i < references_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (references_[j].name == references_[i].name) {
                throw ArgumentException("the reference \"" + references_[i].name + "\" is listed twice");
            }
        }
    }
}

double PlayableDirector::duration() const {
    // While playing or paused, the length taken at Build counts, so clips added to the asset
    // meanwhile do not move the end.
    if (state_ != PlayState::Stopped) return duration_;
    const TimelineAsset* asset = playableAsset_.Get();
    return asset == nullptr ? 0.0 : asset->duration();
}

Object* PlayableDirector::GetReferenceValue(const std::string& name) const {
    for (const DirectorReference& r : references_) {
        if (r.name == name) return r.value.Get();
    }
    return nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
    for (DirectorReference& r : references_) {
        // A known name is rebound in place, which keeps the names unique, as OnContentLoaded
        // demands.
        if (r.name == name) {
            r.value = value;
            return;
        }
    }
    references_.push_back({name, Ref<Object>(value)});
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    if (playableAsset_.Get() == nullptr) {
        Debug::LogWarning("PlayableDirector on \"" + GetTrellin()->Name() + "\" has no timeline to play",
                          this);
        return;
    }
    Build();
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    LetGo();
    state_ = PlayState::Stopped;
    time_ = 0.0;
}

// Leaves state_ and time_ to the caller: Stop sets the time back to 0, while running out keeps it
// at the duration.
void PlayableDirector::LetGo() {
    ++generation_;
    if (advancing_) {
        // The update under way still reads the cue it is calling and the behaviour it called.
        if (!cuesRetired_) {
            // Moving the vector leaves its elements in place, so the Cue reference held in Advance
            // stays valid. This happens once per update: on Stop then Play in one reaction, a
            // second move would replace the kept cues with an empty list.
            retiredCues_ = std::move(cues_);
            cuesRetired_ = true;
        }
        for (auto& behaviour : behaviours_) retired_.push_back(std::move(behaviour));
    }
    cues_.clear();
    behaviours_.clear();
    nextCue_ = 0;
}

void PlayableDirector::Build() {
    const TimelineAsset& asset = *playableAsset_.Get();
    LetGo();
    const std::uint64_t generation = generation_;
    // Set before any behaviour is made, so that a Stop called from CreateBehaviour is not
    // overwritten.
    state_ = PlayState::Playing;
    time_ = 0.0;
    duration_ = asset.duration();
    const std::vector<TimelineClip>& clips = asset.clips();
    // Clips first, then signals, each in the order listed: the sort keeps that order among cues of
    // one time.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        cues_.push_back({clips[i].start, static_cast<int>(i), clips[i].duration, {}});
    }
    for (const SignalEmitter& signal : asset.signals())
        cues_.push_back({signal.time, -1, 0.0, signal.signal});
    // Clips at 0, 0.5 and 0.5 with signals at 0.5 and 0.25 become clip 0, the signal at 0.25, clip
    // 1, clip 2, then the signal at 0.5.
    std::stable_sort(cues_.begin(), cues_.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
    // The clips' records stay with the asset; copied here, a clip asset may change its timeline.
    std::vector<std::shared_ptr<PlayableAsset>> assets;
    assets.reserve(clips.size());
    for (const TimelineClip& clip : clips) assets.push_back(clip.asset);
    // One slot per clip, so a cue's clip index finds its behaviour; a clip without content leaves
    // a null, which Advance skips.
    behaviours_.resize(assets.size());
    try {
        for (std::size_t i = 0; i < assets.size(); ++i) {
            if (!assets[i]) continue;
            std::unique_ptr<PlayableBehaviour> behaviour = assets[i]->CreateBehaviour(*this);
            // Making a behaviour stopped or restarted the timeline: that build is the one that counts.
            if (generation_ != generation) return;
            behaviours_[i] = std::move(behaviour);
        }
    } catch (...) {
        // The state is already Playing here, so a failed build is stopped before the error reaches
        // the caller.
        Stop();
        throw;
    }
}

void PlayableDirector::Update() {
    if (state_ == PlayState::Playing) Advance(static_cast<double>(Time::deltaTime()));
}

void PlayableDirector::Advance(double seconds) {
    const std::uint64_t generation = generation_;
    // A negative step counts as 0, and the playhead is cut off at the end: at 2.25 of 2.5, a step
    // of 1 gives 2.5.
    time_ = std::min(time_ + std::max(seconds, 0.0), duration_);
    advancing_ = true;
    struct Finish {
        PlayableDirector& self;
        // Runs on every way out of Advance, an exception included, so retired cues and behaviours
        // outlive the call that let them go.
        ~Finish() {
            self.advancing_ = false;
            self.cuesRetired_ = false;
            self.retiredCues_.clear();
            self.retired_.clear();
        }
    } finish{*this};

    while (nextCue_ < cues_.size() && cues_[nextCue_].time <= time_) {
        // Moved on before the call, so a cue that pauses is not called again on resuming, and a
        // restart's nextCue_ of 0 stays untouched.
        const Cue& cue = cues_[nextCue_++];
        if (cue.clip >= 0) {
            if (PlayableBehaviour* behaviour = behaviours_[static_cast<std::size_t>(cue.clip)].get()) {
                behaviour->OnBehaviourPlay(cue.duration);
            }
        } else {
            Emit(cue.signal);
        }
        // A call paused, stopped or restarted the timeline: what else lies here waits for that.
        if (generation_ != generation || state_ != PlayState::Playing) return;
    }
    // An empty timeline has length 0 and ends here on its first update. After a pause at the last
    // cue, the next update finds no cue left and ends here too.
    if (time_ >= duration_ && nextCue_ >= cues_.size()) {
        LetGo();
        state_ = PlayState::Stopped;
    }
}

void PlayableDirector::Emit(const std::string& signal) {
    receiverScratch_.clear();
    GetTrellin()->GetComponents(receiverScratch_);
    // Held as Refs because a reaction may destroy a receiver still to come. Both lists are
    // members, so their storage is reused from one signal to the next.
    receivers_.assign(receiverScratch_.begin(), receiverScratch_.end());
    for (const Ref<SignalReceiver>& receiver : receivers_) {
        SignalReceiver* r = receiver.Get();
        if (r != nullptr && r->IsActiveAndEnabled()) r->OnSignal(signal);
    }
}

}  // namespace Smeltry
