/*
 * Drives a ring's radius and colour from one tween value that runs from 0 to 1 on focus and is
 * reversed when the focus ends. Awake builds the tween from the duration set by then, and both
 * focus handlers use it without a null check, so neither may run before Awake. isReversed records
 * which way the tween faces and changes together with Reverse, so two calls in a row to the same
 * handler do not turn it twice.
 */
#include "hub/mission_select/mission_node_feedback.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

// The id is looked up on the first call and kept in the static, so the ring updates that follow
// need no lookup by name.
int RingRadiusId() {
    static const int id = Smeltry::Shader::PropertyToID("_Radius");
    return id;
}

int RingColorId() {
    static const int id = Smeltry::Shader::PropertyToID("_Color");
    return id;
}

}  // namespace

void MissionNodeFeedback::Describe(Smeltry::TypeBuilder<MissionNodeFeedback>& t) {
    t.Field("buttonPrompt", &MissionNodeFeedback::buttonPrompt);
    t.Field("frameHover", &MissionNodeFeedback::frameHover);
    t.Field("ring", &MissionNodeFeedback::ring);
    t.Field("ringAnimationDuration", &MissionNodeFeedback::ringAnimationDuration);
    t.Field("defaultRingRadius", &MissionNodeFeedback::defaultRingRadius);
    t.Field("expandedRingRadius", &MissionNodeFeedback::expandedRingRadius);
    t.Field("defaultRingColor", &MissionNodeFeedback::defaultRingColor);
    t.Field("expandedRingColor", &MissionNodeFeedback::expandedRingColor);
}

MissionNodeFeedback::MissionNodeFeedback() = default;
MissionNodeFeedback::~MissionNodeFeedback() = default;

void MissionNodeFeedback::Awake() {
    // The duration is read here once; a change to the field after Awake does not reach the tween.
    ringAnimation = std::make_shared<VORN::Tween::CustomAnimation<void>>(
        [this](float t) { SetRing(t); }, 0.0f, 1.0f, ringAnimationDuration,
        VORN::Tween::Easings::Ease::Cubic::InOut);
}

void MissionNodeFeedback::OnDestroy() {
    // The tween's callback holds a raw this, so it must not outlive the component. The pointer is
    // still empty if Awake never ran.
    if (ringAnimation) ringAnimation->Abort();
}

void MissionNodeFeedback::SetRing(float t) {
    Smeltry::Renderer* drawn = ring.Get();
    if (drawn == nullptr) return;
    Smeltry::Material& material = drawn->material();
    // With the default radii of 0.15 and 0.25, t = 0.5 gives 0.15 + 0.10 * 0.5 = 0.20.
    material.SetFloat(RingRadiusId(), defaultRingRadius + (expandedRingRadius - defaultRingRadius) * t);
    material.SetColor(RingColorId(), Smeltry::Color::Lerp(defaultRingColor, expandedRingColor, t));
}

void MissionNodeFeedback::SetPromptsEnabled(bool enabled) {
    if (Smeltry::SpriteRenderer* prompt = buttonPrompt.Get()) prompt->SetEnabled(enabled);
    if (Smeltry::SpriteRenderer* frame = frameHover.Get()) frame->SetEnabled(enabled);
}

void MissionNodeFeedback::HandleBeginFocus() {
    SetPromptsEnabled(true);
    if (ringAnimation->IsPlaying()) ringAnimation->Abort();
    if (isReversed) {
        ringAnimation->Reverse();
        isReversed = false;
    }
    ringAnimation->Play();
}

void MissionNodeFeedback::HandleEndFocus() {
    SetPromptsEnabled(false);
    if (ringAnimation->IsPlaying()) ringAnimation->Abort();
    // A reversed tween starts from its end: the ring jumps to its grown look and shrinks from there.
    if (!isReversed) {
        ringAnimation->Reverse();
        isReversed = true;
    }
    ringAnimation->Play();
}

}  // namespace Grimhollow::Hub::MissionSelect
