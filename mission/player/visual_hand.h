#pragma once

#include <cstdint>

#include "engine/animation/animation_transition.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class AnimationPlayer;
class PlaybackState;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

// An animated hand model: the open rest pose, the grip poses of held items and the pointing pose,
// all played on the model's layer 0.
class VisualHand : public Smeltry::Cogwork {
    SMELTRY_TYPE(VisualHand, Smeltry::Cogwork)

  public:
    enum class AnimationType : std::int32_t { Clip = 0, LinearMixer = 1 };

    // One hand pose: a single clip, or clips blended by one parameter for grips whose fingers
    // follow the trigger.
    class HandAnimationInfo {
        SMELTRY_TYPE(HandAnimationInfo, void)

      public:
        static void Describe(Smeltry::TypeBuilder<HandAnimationInfo>& t);
        const Smeltry::AnimationTransition& GetTransition() const;

        AnimationType animationType = AnimationType::Clip;
        Smeltry::ClipTransition clipState;
        Smeltry::LinearMixerTransition linearMixerState;
    };

    static void Describe(Smeltry::TypeBuilder<VisualHand>& t);

    // Plays on layer 0 with a fixed-speed fade: `transitionDuration` is the time of a full fade, so
    // a pose that is already partly in arrives sooner. Null without a playback component.
    Smeltry::PlaybackState* SetPose(const Smeltry::AnimationTransition& transition, float transitionDuration);
    Smeltry::PlaybackState* ResetPose(float transitionDuration);
    Smeltry::AnimationPlayer* TorvelComponent() const;

    Smeltry::Ref<Smeltry::AnimationPlayer> torvelComponent;
    HandAnimationInfo initialHandPose;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Gameplay
