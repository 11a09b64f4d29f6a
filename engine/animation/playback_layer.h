#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animation_transition.h"
#include "engine/animation/body_mask.h"
#include "engine/animation/playback_state.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Smeltry {

class AnimationPlayer;

// One layer of an animation player: the states played on it, its weight over the layers below and
// its fade, whether it adds to them or overrides them, and its body mask. The player owns it; keep
// it as a Ref<PlaybackLayer>, which reads null once the player is gone (a layer's validity).
class PlaybackLayer final : public Object {
    SMELTRY_TYPE(PlaybackLayer, Object)

  public:
    PlaybackLayer(AnimationPlayer& player, int index);
    ~PlaybackLayer() override;

    AnimationPlayer& Player() const noexcept { return *player_; }
    int Index() const noexcept { return index_; }

    float Weight() const noexcept { return weight_; }
    float TargetWeight() const noexcept { return targetWeight_; }
    // Sets the weight at once, ending any fade.
    void SetWeight(float weight);
    // Moves the weight to `targetWeight` over `duration` seconds of the player's advance (at once
    // when the duration is 0 or less). A fade to 0 that completes stops every state of the layer.
    void StartFade(float targetWeight, float duration);

    bool IsAdditive() const noexcept { return additive_; }
    void SetAdditive(bool value) noexcept { additive_ = value; }
    BodyMask* Mask() const noexcept { return mask_.Get(); }
    void SetMask(BodyMask* mask) noexcept { mask_ = mask; }

    bool IsAnyStatePlaying() const noexcept;
    // The state played last, while it exists.
    PlaybackState* CurrentState() const noexcept { return current_.Get(); }
    int StateCount() const noexcept { return static_cast<int>(states_.size()); }
    PlaybackState* GetState(int index) const;

    // Plays the transition's state (made on first use) with the transition's own fade.
    PlaybackState* Play(const AnimationTransition& transition);
    // Plays it with `fadeDuration` seconds for a full fade: it fades in, every other state of the
    // layer fades out, and the layer's weight comes back to full at the same pace. A fade of 0 or
    // less plays it alone at once and stops the others. The transition's speed and end time are
    // applied to the state every time.
    PlaybackState* Play(const AnimationTransition& transition, float fadeDuration,
                        FadeMode mode = FadeMode::FixedSpeed);
    // The same with the clip's own state on this layer.
    PlaybackState* Play(AnimationClip* clip, float fadeDuration = 0.0f, FadeMode mode = FadeMode::FixedSpeed);
    // The same with a state of this layer.
    PlaybackState* Play(PlaybackState* state, float fadeDuration = 0.0f,
                        FadeMode mode = FadeMode::FixedSpeed);

    // The state this layer keeps for the transition or clip, made when missing (not played).
    PlaybackState* GetOrCreateState(const AnimationTransition& transition);
    PlaybackState* GetOrCreateState(AnimationClip* clip);

    // Stops every state at once.
    void Stop();

  private:
    friend class AnimationPlayer;
    friend class PlaybackState;

    PlaybackState* Find(bool clip, std::uint64_t key) const;
    PlaybackState* Adopt(std::unique_ptr<PlaybackState> state, bool clip, std::uint64_t key);
    void Forget(PlaybackState& state);
    void StepFade(float deltaTime);
    void RemoveDisposed();

    AnimationPlayer* player_;
    int index_;
    float weight_ = 1.0f;
    float targetWeight_ = 1.0f;
    float fadeSpeed_ = 0.0f;
    bool additive_ = false;
    Ref<BodyMask> mask_;
    Ref<PlaybackState> current_;
    std::vector<std::unique_ptr<PlaybackState>> states_;
};

}  // namespace Smeltry
