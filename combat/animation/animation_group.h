#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/animation/dynamic_float.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/animation/animation_transition.h"
#include "engine/animation/body_mask.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay::Animation {

class AnimationGroup;

// A timed moment of one cycle of an animation, raised to the callbacks registered under its id.
struct AnimationEvent {
    SMELTRY_TYPE(AnimationEvent, void)

  public:
    // The editing tools show the two audio fields only for events of this id.
    static constexpr const char* ANIMATION_CALLBACK_AUDIO = "PLAY_AUDIO";
    // The id of the marker that closes every cycle's list (all bits set: -1 as a signed id).
    static constexpr std::uint32_t END_OF_CYCLE = std::numeric_limits<std::uint32_t>::max();

    AnimationEvent() = default;
    AnimationEvent(DynamicFloat time, std::uint32_t id) : normalizedTime(time), eventID(id) {}
    static void Describe(Smeltry::TypeBuilder<AnimationEvent>& t);

    const DynamicFloat& NormalizedTime() const { return normalizedTime; }
    std::uint32_t EventID() const { return eventID; }
    const Utils::VellumDropdowns::WiseEvent& AudioEvent() const { return audioEvent; }
    const Utils::VellumDropdowns::WiseSwitch& AudioSwitch() const { return audioSwitch; }

    DynamicFloat normalizedTime;
    std::uint32_t eventID = 0;
    Utils::VellumDropdowns::WiseEvent audioEvent;
    Utils::VellumDropdowns::WiseSwitch audioSwitch;
};

enum class AnimationType : std::int32_t { Clip = 0, LinearMixer = 1, DirectionalMixer = 2 };

// One variant of a group: a clip or mixer, how many cycles it plays, how it starts, how it steers
// the zombie, and its timed events.
struct AnimationData {
    SMELTRY_TYPE(AnimationData, void)

  public:
    static constexpr const char* FOLDOUT_NAME = "@dataName";

    static void Describe(Smeltry::TypeBuilder<AnimationData>& t);

    // The single clip exists and loops, whichever description plays.
    bool IsLoopable() const { return transition.IsLooping(); }
    // How the variant names itself in errors: its clip, else its label.
    std::string Description() const;

    std::string dataName;
    AnimationType transitionType = AnimationType::Clip;
    Smeltry::LinearMixerTransition linearMixerTransition;
    Smeltry::DirectionalMixerTransition directionalMixerTransition;
    DynamicFloat startingParameterValue;
    Smeltry::ClipTransition transition;
    DynamicFloat startingNormalizedTime;
    bool infiniteLoop = false;
    int playCycles = 1;
    bool rootControlledRotation = false;
    bool retainVelocity = false;
    bool rotateTowardsPlayer = false;
    Smeltry::Ref<AnimationGroup> customAnimationDeathGroup;
    std::vector<AnimationEvent> animationEvents;
};

enum class PlayMode : std::int32_t { Random = 0, Sequential = 1 };

// Variants that play at random or in sequence on one layer, with a priority that can refuse
// interruptions and a body mask that the upper-body layers take over while it plays.
class AnimationGroup final : public Smeltry::Asset {
    SMELTRY_TYPE(AnimationGroup, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<AnimationGroup>& t);

    PlayMode ActionType() const { return actionType; }
    bool RequireManualFinish() const { return requireManualFinish; }
    bool LoopGroup() const { return loopGroup; }
    bool UsePriority() const { return usePriority; }
    int Priority() const { return priority; }
    bool PlaySingleAnimationData() const { return playSingleAnimationData; }
    Smeltry::BodyMask* OverrideUpperBodyAvatarMask() const { return overrideUpperBodyAvatarMask.Get(); }
    const std::vector<AnimationData>& AnimationDataList() const { return animationData; }
    bool HasMultipleAnimationData() const { return animationData.size() > 1; }
    bool IsLoopable() const { return actionType == PlayMode::Sequential; }
    bool IsSinglePlayable() const { return actionType == PlayMode::Random; }

    PlayMode actionType = PlayMode::Random;
    bool requireManualFinish = false;
    bool loopGroup = false;
    bool usePriority = false;
    int priority = 0;
    bool playSingleAnimationData = false;
    Smeltry::Ref<Smeltry::BodyMask> overrideUpperBodyAvatarMask;
    std::vector<AnimationData> animationData;
};

}  // namespace Grimhollow::Gameplay::Animation
