/*
 * Runs one target ring from its place on the board through a hit to its fall. Init puts the ring
 * on its parent with the score text invisible; GetScore works out the points and writes them to
 * the text, and PlayHit shows that text while the ring spins. When the spin is over, the hit
 * animation detaches the ring and starts the fade. GetScore should come before PlayHit, or the
 * text shows an older score.
 */
#include "range/targets/practice_target_ring.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/rigidbody_extension.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace RingBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

}  // namespace

void PracticeTargetRing::Describe(Smeltry::TypeBuilder<PracticeTargetRing>& t) {
    t.Field("isCenterRing", &PracticeTargetRing::isCenterRing);
    t.Field("radius", &PracticeTargetRing::radius);
    t.Field("criticalLevel", &PracticeTargetRing::criticalLevel);
    t.Field("rigidbody", &PracticeTargetRing::rigidbody);
    t.Field("collider", &PracticeTargetRing::collider);
    t.Field("meshRenderer", &PracticeTargetRing::meshRenderer);
    t.Field("scoreText", &PracticeTargetRing::scoreText);
    t.Field("isRangedScore", &PracticeTargetRing::isRangedScore);
    t.Field("scoreRange", &PracticeTargetRing::scoreRange);
    t.Field("onHitSFXEvent", &PracticeTargetRing::onHitSFXEvent);
    t.Field("onHitCentreRingSFXEvent", &PracticeTargetRing::onHitCentreRingSFXEvent);
}

PracticeTargetRing::PracticeTargetRing() = default;
PracticeTargetRing::~PracticeTargetRing() = default;

void PracticeTargetRing::Awake() {
    // At rest the ring takes no part in physics: its collider is off and its body is kinematic and
    // detects no collisions.
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(false);
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    if (Smeltry::Text* text = scoreText.Get()) {
        text->SetEnabled(false);
        // The authored position has to be kept now, because UpdateText moves the text and scales
        // its offset from this value.
        textInitLocalPos = text->GetTransform()->LocalPosition();
    }
    BuildAnimations();
}

// Both sequences are built once and replayed. Their callbacks hold raw pointers to this ring and
// its transform, which is why OnDestroy aborts them.
void PracticeTargetRing::BuildAnimations() {
    Smeltry::Transform* own = GetTransform();
    disappearAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    disappearAnimation->SetAnimationDriver(VORN::Tween::ScaledAnimationDriver::Instance());
    // Runs the text value from 1 down to 0 in 0.35 seconds, the reverse of its entrance.
    RingBuild::Custom(
        *disappearAnimation, [this](float v) { UpdateText(v); }, 1.0f, 0.0f, 0.35f);

    hitAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    hitAnimation->SetAnimationDriver(VORN::Tween::ScaledAnimationDriver::Instance());
    // Text and spin start together, but the text is fully out after 0.6 seconds while the full
    // turn takes 2.5.
    RingBuild::Parallel(*hitAnimation, [this, own](VORN::Tween::AnimationCollection& both) {
        RingBuild::Custom(
            both, [this](float v) { UpdateText(v); }, 0.0f, 1.0f, 0.6f, Ease::Expo::Out);
        RingBuild::RotateLocal(both, own, glm::vec3(0.0f), glm::vec3(0.0f, 360.0f, 0.0f), 2.5f,
                               Ease::Elastic::Out);
    });
    // As the next step of the sequence this waits for the longer spin, so the ring leaves its
    // parent about 2.5 seconds after the hit and the text fades after that.
    RingBuild::Invoke(*hitAnimation, [this] {
        Detach();
        disappearAnimation->Play();
    });
}

void PracticeTargetRing::AbortAnimations() {
    if (hitAnimation != nullptr) hitAnimation->Abort();
    if (disappearAnimation != nullptr) disappearAnimation->Abort();
}

void PracticeTargetRing::OnDestroy() {
    AbortAnimations();
}

// One value drives opacity, size and offset. At 0 the text is transparent, has no size and sits at
// its parent's origin; at 1 it is opaque, at its authored position and scaled to criticalLevel.
void PracticeTargetRing::UpdateText(float value) {
    Smeltry::Text* text = scoreText.Get();
    if (text == nullptr) return;
    text->SetEnabled(true);
    Smeltry::Color color = text->color();
    color.a = value;
    text->SetColor(color);
    Smeltry::Transform* transform = text->GetTransform();
    transform->SetLocalScale(glm::vec3(criticalLevel * value));
    // The clamp keeps the text from going past its authored position if an easing overshoots;
    // opacity and scale use the value as it comes.
    transform->SetLocalPosition(textInitLocalPos * std::clamp(value, 0.0f, 1.0f));
}

void PracticeTargetRing::Init(Smeltry::Transform* parent) {
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(false);
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        Utils::RigidbodyExtension::Attach(body, parent);
    } else {
        // Without a rigidbody the transform is parented directly. Both paths then reset the local
        // pose, so the ring sits at the parent's centre wherever it had fallen.
        GetTransform()->SetParent(parent, true);
    }
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    UpdateText(0.0f);
    AbortAnimations();
}

float PracticeTargetRing::GetScore(float distance) {
    // A ranged score goes from scoreRange.from at the centre to scoreRange.to at the edge. With 10
    // to 6, radius 0.2 and distance 0.05, the fraction is 0.25 and the score 10 - 4 * 0.25 = 9.
    // Distances past the radius, or a radius of 0, give the edge score; a fixed ring gives
    // scoreRange.to at any distance.
    const float score =
        isRangedScore ? scoreRange.from + (scoreRange.to - scoreRange.from) *
                                              std::clamp(radius > 0.0f ? distance / radius : 1.0f, 0.0f, 1.0f)
                      : scoreRange.to;
    // Only the text is rounded; the caller gets the full value.
    if (Smeltry::Text* text = scoreText.Get()) text->SetText(fmt::format("{:.1f}", score));
    return score;
}

void PracticeTargetRing::PlayHit() {
    // Covers a hit on a ring whose animations do not exist yet, as when Awake has not run.
    if (hitAnimation == nullptr) BuildAnimations();
    hitAnimation->Play();
    onHitSFXEvent.Post(GetTrellin());
    // The centre ring plays this sound in addition to the ordinary hit sound, not in its place.
    if (isCenterRing) onHitCentreRingSFXEvent.Post(GetTrellin());
}

void PracticeTargetRing::Detach() {
    // The collider, switched off by Awake and Init, comes on as the ring leaves its parent.
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(true);
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        Utils::RigidbodyExtension::Detach(body);
    } else {
        GetTransform()->SetParent(nullptr, true);
    }
}

void PracticeTargetRing::SetVisibility(bool visible) {
    // The collider follows visibility, so a hidden ring cannot be touched either; the score text
    // is not affected.
    if (Smeltry::Collider* own = collider.Get()) own->SetEnabled(visible);
    if (Smeltry::Renderer* renderer = meshRenderer.Get()) renderer->SetEnabled(visible);
}

}  // namespace Grimhollow::ShootingRange
