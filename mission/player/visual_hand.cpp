/*
 * Plays hand poses on one animation layer, so that a new pose fades in over the last one. Awake
 * and ResetPose both go through SetPose, which makes the layer if needed and returns the playing
 * state to the caller.
 */
#include "mission/player/visual_hand.h"

#include "engine/animation/animation_player.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay {

void VisualHand::HandAnimationInfo::Describe(Smeltry::TypeBuilder<HandAnimationInfo>& t) {
    t.Field("animationType", &HandAnimationInfo::animationType);
    t.Field("clipState", &HandAnimationInfo::clipState);
    t.Field("linearMixerState", &HandAnimationInfo::linearMixerState);
}

const Smeltry::AnimationTransition& VisualHand::HandAnimationInfo::GetTransition() const {
    // Any other type falls back to the clip. The result refers to a member, so it must not outlive
    // this object.
    if (animationType == AnimationType::LinearMixer) return linearMixerState;
    return clipState;
}

void VisualHand::Describe(Smeltry::TypeBuilder<VisualHand>& t) {
    t.Field("torvelComponent", &VisualHand::torvelComponent);
    t.Field("initialHandPose", &VisualHand::initialHandPose);
}

Smeltry::AnimationPlayer* VisualHand::TorvelComponent() const {
    return torvelComponent.Get();
}

void VisualHand::Awake() {
    // A fade time of zero shows the rest pose at once.
    ResetPose(0.0f);
}

Smeltry::PlaybackState* VisualHand::SetPose(const Smeltry::AnimationTransition& transition,
                                            float transitionDuration) {
    Smeltry::AnimationPlayer* player = torvelComponent.Get();
    if (player == nullptr) return nullptr;
    // A player without layers gets one first, since layer 0 is used right after.
    if (player->LayerCount() == 0) player->SetLayerCount(1);
    return player->Layer(0)->Play(transition, transitionDuration, Smeltry::FadeMode::FixedSpeed);
}

Smeltry::PlaybackState* VisualHand::ResetPose(float transitionDuration) {
    return SetPose(initialHandPose.GetTransition(), transitionDuration);
}

}  // namespace Grimhollow::Gameplay
