#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Smeltry {

class AnimationPlayer;
class MixerState;
class PlaybackLayer;

// One clip or mixer playing (or ready to play) on a layer of an animation player: its weight and
// fade, its time, speed and events. The layer owns it; keep it as a Ref<PlaybackState>, which reads
// null once the state is disposed or its player destroyed.
//
// Normalised time counts cycles: 2.25 is a quarter into the third cycle. A state that does not loop
// goes on counting past 1 and holds its last pose until it is stopped or faded out.
class PlaybackState : public Object {
    SMELTRY_TYPE(PlaybackState, Object)

  public:
    ~PlaybackState() override;

    // The layer it plays on (a mixer's child answers with its mixer's layer).
    PlaybackLayer* Layer() const noexcept { return layer_; }
    // The mixer that holds it, or null for a state of its own.
    MixerState* Parent() const noexcept { return parent_; }

    // Whether it is playing: its time moves and it has (or is fading towards) some weight.
    // A mixer's child plays while its mixer does.
    bool IsPlaying() const noexcept;
    // Its share of the layer (a mixer's child: its share of the mixer), 0 to 1.
    float Weight() const noexcept { return weight_; }
    float TargetWeight() const noexcept { return targetWeight_; }
    // Weight per second while fading; 0 when not fading.
    float FadeSpeed() const noexcept { return fadeSpeed_; }
    // Sets the weight at once, ending any fade.
    void SetWeight(float weight);

    float NormalizedTime() const noexcept { return normalizedTime_; }
    // Setting the time re-arms the end event.
    virtual void SetNormalizedTime(float value);
    // Seconds of one cycle at speed 1.
    virtual float Length() const = 0;
    // Real seconds of one cycle at the state's speed; infinite at speed 0.
    float Duration() const;
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float value);
    virtual bool IsLooping() const = 0;

    // The time at which OnEnd is raised: by default 1, the end of the first cycle.
    float NormalizedEndTime() const noexcept { return normalizedEndTime_; }
    void SetNormalizedEndTime(float value);
    // Raised once in the advance during which the time reaches the end time (falling to it when
    // the speed is negative); again only after the time has been set anew.
    Event<> OnEnd;
    // Calls `callback` once, in the first advance at which the time has reached `normalizedTime`
    // (also when it already has), and forgets it.
    void AddOneTimeEvent(float normalizedTime, std::function<void()> callback);
    // Removes every event the state holds: OnEnd's listeners and the one-time events.
    void ClearEvents();

    // The foot inverse-kinematics switch, kept for the character's solver.
    bool ApplyFootIK() const noexcept { return applyFootIK_; }
    void SetApplyFootIK(bool value) noexcept { applyFootIK_ = value; }

    // Metres per second in the character's frame and degrees per second about its up axis that
    // the state carries the character at its speed, before weights.
    virtual glm::vec3 RootVelocity() const = 0;
    virtual float RootAngularVelocity() const = 0;

    // Stops playing at once: weight 0, time 0.
    void Stop();
    // Stops the state and removes it from its layer; Refs to it read null from now on, and the
    // layer makes a new state the next time its transition or clip is played. Only a state of its
    // own can be disposed, not a mixer's child.
    void Dispose();

  protected:
    PlaybackState(PlaybackLayer* layer, MixerState* parent, std::string name);

    // Moves the time on by `normalizedDelta`, raising clip events when `effectiveWeight` is above 0.
    virtual void AdvanceTime(float normalizedDelta, float effectiveWeight, AnimationPlayer& player);
    // Raises the clip's events that lie between the two times (half open, in playing direction).
    void RaiseClipEvents(const AnimationClip& clip, float from, float to, AnimationPlayer& player);

    float normalizedTime_ = 0.0f;

  private:
    friend class PlaybackLayer;
    friend class MixerState;
    friend class AnimationPlayer;

    struct OneTimeEvent {
        float normalizedTime;
        std::function<void()> callback;
    };

    // A state of its own, once per advance: time, then its one-time and end events.
    void Step(float deltaTime, AnimationPlayer& player);
    // Moves the weight along its fade; a fade out that ends stops the state.
    void StepFade(float deltaTime);
    bool HasReached(float normalizedTime) const noexcept;
    void FadeTo(float target, float speed);
    // Stops where it is, as a finished fade out does: the time is kept for a later play.
    void Halt() noexcept;

    PlaybackLayer* layer_;
    MixerState* parent_;
    // What the layer made it for: a transition's identity or a clip's instance id.
    std::uint64_t sourceKey_ = 0;
    bool sourceIsClip_ = false;
    bool playing_ = false;
    bool disposed_ = false;
    bool endReached_ = false;
    bool applyFootIK_ = false;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f;
    float speed_ = 1.0f;
    float normalizedEndTime_ = 1.0f;
    std::vector<OneTimeEvent> oneTimeEvents_;
};

// One clip.
class ClipState final : public PlaybackState {
    SMELTRY_TYPE(ClipState, PlaybackState)

  public:
    ClipState(PlaybackLayer* layer, MixerState* parent, AnimationClip* clip);

    // Null once the clip's record is unloaded; the state then stands still.
    AnimationClip* Clip() const noexcept { return clip_.Get(); }
    float Length() const override;
    bool IsLooping() const override;
    glm::vec3 RootVelocity() const override;
    float RootAngularVelocity() const override;

  protected:
    void AdvanceTime(float normalizedDelta, float effectiveWeight, AnimationPlayer& player) override;

  private:
    Ref<AnimationClip> clip_;
};

}  // namespace Smeltry
