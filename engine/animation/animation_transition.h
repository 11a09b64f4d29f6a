#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {

template <class T>
class TypeBuilder;
class PlaybackLayer;
class PlaybackState;

// How a layer's states change weight when another is played with a fade. FixedSpeed moves every
// weight at 1 / fade per second, so a state that is already half faded in arrives in half the
// time; FixedDuration brings every state to its target at the same moment.
enum class FadeMode { FixedSpeed = 0, FixedDuration = 1 };

// What a layer plays: a clip or a mixer of clips, with its fade, speed and end time. A plain record
// kept inside configuration records. A layer makes one state for each transition it plays and
// plays that same state again the next time, so a transition is known by an identity of its own:
// a copy is a new transition, a moved-to record carries the old one's identity on.
class AnimationTransition {
    SMELTRY_TYPE(AnimationTransition, void)

  public:
    AnimationTransition();
    AnimationTransition(const AnimationTransition& other);
    AnimationTransition(AnimationTransition&& other) noexcept;
    AnimationTransition& operator=(const AnimationTransition& other);
    AnimationTransition& operator=(AnimationTransition&& other) noexcept;
    virtual ~AnimationTransition() = default;
    static void Describe(TypeBuilder<AnimationTransition>& t);

    // Seconds of a full fade from nothing when the transition is played by itself.
    float FadeDuration() const noexcept { return fadeDuration; }
    void SetFadeDuration(float seconds) noexcept { fadeDuration = seconds; }
    // Applied to the state every time the transition is played.
    float Speed() const noexcept { return speed; }
    void SetSpeed(float value) noexcept { speed = value; }
    float NormalizedEndTime() const noexcept { return normalizedEndTime; }
    void SetNormalizedEndTime(float value) noexcept { normalizedEndTime = value; }

    virtual bool IsLooping() const = 0;
    std::uint64_t Key() const noexcept { return key_; }

  protected:
    friend class PlaybackLayer;
    // A new state for `layer`; the layer owns it. Throws when the transition cannot be played.
    virtual std::unique_ptr<PlaybackState> CreateState(PlaybackLayer& layer) const = 0;

    float fadeDuration = 0.25f;
    float speed = 1.0f;
    float normalizedEndTime = 1.0f;

  private:
    std::uint64_t key_;
};

// One clip.
class ClipTransition final : public AnimationTransition {
    SMELTRY_TYPE(ClipTransition, AnimationTransition)

  public:
    ClipTransition() = default;
    explicit ClipTransition(AnimationClip* clip, float fadeDuration = 0.25f);
    static void Describe(TypeBuilder<ClipTransition>& t);

    AnimationClip* Clip() const noexcept { return clip.Get(); }
    void SetClip(AnimationClip* value) noexcept { clip = value; }
    // True when the transition has a clip and that clip loops.
    bool IsLooping() const override;

  protected:
    std::unique_ptr<PlaybackState> CreateState(PlaybackLayer& layer) const override;

  private:
    Ref<AnimationClip> clip;
};

struct LinearMixerChild {
    Ref<AnimationClip> clip;
    float threshold = 0.0f;
    static void Describe(TypeBuilder<LinearMixerChild>& t);
};

// Clips blended by one parameter: each child sits at a threshold (strictly ascending), and a
// parameter between two thresholds blends those two linearly.
class LinearMixerTransition final : public AnimationTransition {
    SMELTRY_TYPE(LinearMixerTransition, AnimationTransition)

  public:
    LinearMixerTransition() = default;
    static void Describe(TypeBuilder<LinearMixerTransition>& t);

    const std::vector<LinearMixerChild>& Children() const noexcept { return children; }
    void AddChild(AnimationClip* clip, float threshold);
    // The parameter a new state starts with.
    float DefaultParameter() const noexcept { return defaultParameter; }
    void SetDefaultParameter(float value) noexcept { defaultParameter = value; }
    // True when any child's clip loops.
    bool IsLooping() const override;

    void OnAfterDeserialize();

  protected:
    std::unique_ptr<PlaybackState> CreateState(PlaybackLayer& layer) const override;

  private:
    void Validate() const;

    std::vector<LinearMixerChild> children;
    float defaultParameter = 0.0f;
};

struct DirectionalMixerChild {
    Ref<AnimationClip> clip;
    glm::vec2 position{0.0f, 0.0f};
    static void Describe(TypeBuilder<DirectionalMixerChild>& t);
};

// Clips placed on a plane of two parameters (a direction and a speed, say), blended by direction
// and distance: a parameter on a child's position plays that child alone, one between children
// blends those nearest to it in angle and magnitude. Positions must differ.
class DirectionalMixerTransition final : public AnimationTransition {
    SMELTRY_TYPE(DirectionalMixerTransition, AnimationTransition)

  public:
    DirectionalMixerTransition() = default;
    static void Describe(TypeBuilder<DirectionalMixerTransition>& t);

    const std::vector<DirectionalMixerChild>& Children() const noexcept { return children; }
    void AddChild(AnimationClip* clip, const glm::vec2& position);
    const glm::vec2& DefaultParameter() const noexcept { return defaultParameter; }
    void SetDefaultParameter(const glm::vec2& value) noexcept { defaultParameter = value; }
    bool IsLooping() const override;

    void OnAfterDeserialize();

  protected:
    std::unique_ptr<PlaybackState> CreateState(PlaybackLayer& layer) const override;

  private:
    void Validate() const;

    std::vector<DirectionalMixerChild> children;
    glm::vec2 defaultParameter{0.0f, 0.0f};
};

}  // namespace Smeltry
