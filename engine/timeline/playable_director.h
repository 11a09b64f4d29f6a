#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/timeline/playable_behaviour.h"
#include "engine/timeline/timeline_asset.h"

namespace Smeltry {

class SignalReceiver;
template <class T>
class TypeBuilder;

enum class PlayState { Stopped, Playing, Paused };

// One name of a director's table of scene objects, which its timeline's clips link to.
struct DirectorReference {
    std::string name;
    Ref<Object> value;

    static void Describe(TypeBuilder<DirectorReference>& t);
};

// Plays a TimelineAsset on scaled game time, from its Update: at time scale 0, or while its object is
// inactive or it is disabled, the timeline holds. Play builds the timeline (each clip asset makes
// its behaviour); each frame the playhead moves on and what it passed is called in time order: a
// clip's behaviour when its start is reached (OnBehaviourPlay, with the clip's duration), a signal's
// receivers (the SignalReceivers on the director's object). At the end the director stops, its time
// held at the timeline's duration.
class PlayableDirector : public Cogwork {
    SMELTRY_TYPE(PlayableDirector, Cogwork)

  public:
    PlayableDirector();
    ~PlayableDirector() override;
    static void Describe(TypeBuilder<PlayableDirector>& t);

    TimelineAsset* playableAsset() const { return playableAsset_.Get(); }
    // Takes effect the next time the director starts.
    void SetPlayableAsset(TimelineAsset* asset) { playableAsset_ = asset; }

    // Stopped: builds the timeline and starts it from 0 (what lies at 0 is called on the next
    // update). Paused: resumes. Playing: nothing. Without a timeline it logs a warning and stays
    // stopped.
    void Play();
    // Playing: holds the playhead where it is.
    void Pause();
    // Paused: goes on from where it was held; clips already started are not started again.
    void Resume();
    // Back to 0; the built timeline is let go.
    void Stop();
    // Play, Pause, Resume and Stop may be bound in scene data (event lists, signals).

    PlayState state() const { return state_; }
    // Seconds of the timeline played.
    double time() const { return time_; }
    // The timeline's length (0 without one).
    double duration() const;

    // The scene object bound to a name of the table; null when none is, or it is gone.
    Object* GetReferenceValue(const std::string& name) const;
    void SetReferenceValue(const std::string& name, Object* value);

    // A table naming one link twice is refused.
    void OnContentLoaded() const;

  protected:
    void Update() override;

  private:
    // One thing to call as the playhead passes its time, in time order.
    struct Cue {
        double time = 0.0;
        // The clip's index, or -1 for a signal.
        int clip = -1;
        double duration = 0.0;
        std::string signal;
    };

    void Build();
    void LetGo();
    void Advance(double seconds);
    void Emit(const std::string& signal);

    Ref<TimelineAsset> playableAsset_;
    std::vector<DirectorReference> references_;

    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    double duration_ = 0.0;
    std::vector<Cue> cues_;
    std::size_t nextCue_ = 0;
    std::vector<std::unique_ptr<PlayableBehaviour>> behaviours_;
    // Behaviours let go while one of them, or a signal's reaction, is being called: freed once the
    // call has returned.
    std::vector<std::unique_ptr<PlayableBehaviour>> retired_;
    std::vector<Cue> retiredCues_;
    bool cuesRetired_ = false;
    // Counts builds and stops, so an update can tell that a call it made started the timeline
    // anew or stopped it.
    std::uint64_t generation_ = 0;
    bool advancing_ = false;
    std::vector<SignalReceiver*> receiverScratch_;
    std::vector<Ref<SignalReceiver>> receivers_;
};

}  // namespace Smeltry
