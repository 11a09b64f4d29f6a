/*
 * Registers the fields of timed events, variants and groups with the type builder, and gives a
 * variant its label for error messages. The registered names are strings of their own, so renaming
 * a member does not rename its field.
 */
#include "combat/animation/animation_group.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Animation {

void AnimationEvent::Describe(Smeltry::TypeBuilder<AnimationEvent>& t) {
    t.Field("normalizedTime", &AnimationEvent::normalizedTime);
    t.Field("eventID", &AnimationEvent::eventID);
    t.Field("audioEvent", &AnimationEvent::audioEvent);
    t.Field("audioSwitch", &AnimationEvent::audioSwitch);
}

void AnimationData::Describe(Smeltry::TypeBuilder<AnimationData>& t) {
    t.Field("dataName", &AnimationData::dataName);
    t.Field("transitionType", &AnimationData::transitionType);
    t.Field("linearMixerTransition", &AnimationData::linearMixerTransition);
    t.Field("directionalMixerTransition", &AnimationData::directionalMixerTransition);
    t.Field("startingParameterValue", &AnimationData::startingParameterValue);
    t.Field("transition", &AnimationData::transition);
    t.Field("startingNormalizedTime", &AnimationData::startingNormalizedTime);
    // infiniteLoop wins over playCycles, and both count only when the single clip loops; otherwise
    // the layer plays one cycle.
    t.Field("infiniteLoop", &AnimationData::infiniteLoop);
    t.Field("playCycles", &AnimationData::playCycles);
    t.Field("rootControlledRotation", &AnimationData::rootControlledRotation);
    t.Field("retainVelocity", &AnimationData::retainVelocity);
    t.Field("rotateTowardsPlayer", &AnimationData::rotateTowardsPlayer);
    t.Field("customAnimationDeathGroup", &AnimationData::customAnimationDeathGroup);
    t.Field("animationEvents", &AnimationData::animationEvents);
}

std::string AnimationData::Description() const {
    // Looks at the single clip even when a mixer is the chosen transition, so a mixer variant that
    // also has a clip reports the clip's name.
    if (const Smeltry::AnimationClip* clip = transition.Clip()) return clip->Name();
    return dataName;
}

void AnimationGroup::Describe(Smeltry::TypeBuilder<AnimationGroup>& t) {
    t.Field("actionType", &AnimationGroup::actionType);
    t.Field("requireManualFinish", &AnimationGroup::requireManualFinish);
    t.Field("loopGroup", &AnimationGroup::loopGroup);
    // Read from the group already playing, not from the one that wants to replace it.
    t.Field("usePriority", &AnimationGroup::usePriority);
    t.Field("priority", &AnimationGroup::priority);
    // Ends a Random group after one variant; a Sequential group is not affected by it.
    t.Field("playSingleAnimationData", &AnimationGroup::playSingleAnimationData);
    t.Field("overrideUpperBodyAvatarMask", &AnimationGroup::overrideUpperBodyAvatarMask);
    t.Field("animationData", &AnimationGroup::animationData);
}

}  // namespace Grimhollow::Gameplay::Animation
