/*
 * Builds the shotgun's six motions from its handle and carrier transforms and replays them on
 * request. Every motion has a fixed start and end pose, so they fit together only in the order the
 * gun plays them: a shot leaves the handle back, and feeding or closing the port brings it forward
 * again. Completion callbacks are handed to each Play call, except for the ejection callback,
 * which is stored because it fires in the middle of the shot.
 */
#include "combat/guns/semi_auto_shotgun_animator.h"

#include <glm/common.hpp>

#include "combat/guns/animator_parts.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

constexpr glm::vec3 kCarrierOpen{-22.0f, 0.0f, 0.0f};
// Subtracted from the rest position to get the rearmost one: a handle resting at z 0.2 runs back
// to 0.119.
constexpr glm::vec3 kHandleTravel{0.0f, 0.0f, 0.081f};
constexpr float kTriggerPulledAngle = 16.0f;

// Puts a motion on the player's time scale. Each collection in Build passes through here, so the
// mechanism keeps one clock from shot to reload.
std::shared_ptr<AnimationCollection> OnPlayerTime(std::shared_ptr<AnimationCollection> collection) {
    collection->SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    return collection;
}

}  // namespace

SemiAutoShotgunAnimator::SemiAutoShotgunAnimator() = default;
SemiAutoShotgunAnimator::~SemiAutoShotgunAnimator() = default;

void SemiAutoShotgunAnimator::Describe(Smeltry::TypeBuilder<SemiAutoShotgunAnimator>& t) {
    t.Field("trigger", &SemiAutoShotgunAnimator::trigger);
    t.Field("carrier", &SemiAutoShotgunAnimator::carrier);
    t.Field("handle", &SemiAutoShotgunAnimator::handle);
    t.Field("gunVisualsBehaviour", &SemiAutoShotgunAnimator::gunVisualsBehaviour);
    t.Field("endSmokeDelay", &SemiAutoShotgunAnimator::endSmokeDelay);
}

void SemiAutoShotgunAnimator::Awake() {
    if (fireAnimation == nullptr) Build();
}

// Creates all six motions together, which is why callers may test any one pointer to learn whether
// the build has happened. The handle's rest position is read here once, so the handle must be in
// place beforehand and later changes to its rest pose are not picked up.
void SemiAutoShotgunAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    Smeltry::Transform* handlePart = PartOr(handle.Get(), own);
    Smeltry::Transform* carrierPart = PartOr(carrier.Get(), own);
    const glm::vec3 k = handle.Get() != nullptr ? handlePart->LocalPosition() : glm::vec3(0.0f);
    const glm::vec3 c = k - kHandleTravel;
    const glm::vec3 closed(0.0f);

    fireAnimation = OnPlayerTime(std::make_shared<VORN::Tween::ParalleledAnimation>());
    // Ahead of :: the name Build means the namespace alias even inside this method, because that
    // lookup ignores functions. The sequence runs beside the handle motion, so the case leaves at
    // 0.03 s of the 0.07 s stroke.
    Build::Sequence(*fireAnimation, [this](AnimationCollection& eject) {
        Build::Wait(eject, kCaseEjectionDelay);
        Build::Invoke(eject, [this] {
            // Read at the moment of ejection, so the motion built once calls whatever the latest
            // shot stored.
            if (onAmmoEjectionCallback) onAmmoEjectionCallback();
        });
    });
    Build::MoveLocal(*fireAnimation, handlePart, k, c, kHandleBackDuration, Ease::Cubic::Out);

    loadAmmoAnimation = OnPlayerTime(std::make_shared<VORN::Tween::ParalleledAnimation>());
    Build::MoveLocal(*loadAmmoAnimation, handlePart, c, k, 0.1f, Ease::Cubic::Out);
    // The ping-pong ease swings the carrier out and back within the one motion, so no separate
    // closing is needed after a feed.
    Build::RotateLocal(*loadAmmoAnimation, carrierPart, closed, kCarrierOpen, 0.1f, Ease::PingPong::Parabola);

    closePortAnimation = OnPlayerTime(std::make_shared<VORN::Tween::ParalleledAnimation>());
    // Starts from the rear position, so it suits only a handle left back by a shot.
    Build::MoveLocal(*closePortAnimation, handlePart, c, k, 0.25f, Ease::Cubic::InOut);

    openCarrierAnimation = OnPlayerTime(std::make_shared<VORN::Tween::ParalleledAnimation>());
    Build::RotateLocal(*openCarrierAnimation, carrierPart, closed, kCarrierOpen, 0.15f, Ease::Cubic::InOut);

    closeCarrierAnimation = OnPlayerTime(std::make_shared<VORN::Tween::ParalleledAnimation>());
    // This ease overshoots the closed pose slightly before settling, which gives the carrier a
    // snap.
    Build::RotateLocal(*closeCarrierAnimation, carrierPart, kCarrierOpen, closed, 0.15f, Ease::Back::Out);

    cockingAnimation = OnPlayerTime(std::make_shared<VORN::Tween::SequencedAnimation>());
    // Expects the handle at rest, where closing the port left it; from the rear it would jump
    // forward first. The stroke back takes 0.15 s and the parallel feed lasts as long as its
    // longer part, 0.25 s, so cocking takes 0.4 s in all.
    Build::MoveLocal(*cockingAnimation, handlePart, k, c, 0.15f, Ease::Cubic::InOut);
    Build::Parallel(*cockingAnimation, [handlePart, carrierPart, c, k, closed](AnimationCollection& feed) {
        Build::MoveLocal(feed, handlePart, c, k, 0.25f, Ease::Cubic::InOut);
        Build::RotateLocal(feed, carrierPart, closed, kCarrierOpen, 0.2f, Ease::PingPong::Parabola);
    });
}

void SemiAutoShotgunAnimator::UpdateTrigger(float delta) {
    if (Smeltry::Transform* finger = trigger.Get())
        finger->SetLocalRotation(
            Smeltry::Quaternion::Euler(glm::mix(0.0f, kTriggerPulledAngle, delta), 0.0f, 0.0f));
}

void SemiAutoShotgunAnimator::PlayFire(Smeltry::Action onAmmoEjection, Smeltry::Action onComplete) {
    // A shot may be asked for before Awake has run, so each Play method builds on demand.
    if (fireAnimation == nullptr) Build();
    // Stored before the motion starts, because the sequence inside it looks the callback up while
    // playing.
    onAmmoEjectionCallback = std::move(onAmmoEjection);
    if (GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get()) {
        visuals->PlayMuzzleFlash();
        visuals->PlayEndSmoke(endSmokeDelay);
    }
    fireAnimation->Play(std::move(onComplete));
}

void SemiAutoShotgunAnimator::PlayLoadAmmo(Smeltry::Action onComplete) {
    if (loadAmmoAnimation == nullptr) Build();
    loadAmmoAnimation->Play(std::move(onComplete));
}

void SemiAutoShotgunAnimator::PlayClosePort(Smeltry::Action onComplete) {
    if (closePortAnimation == nullptr) Build();
    closePortAnimation->Play(std::move(onComplete));
}

void SemiAutoShotgunAnimator::PlayStartReload(Smeltry::Action onComplete) {
    if (openCarrierAnimation == nullptr) Build();
    openCarrierAnimation->Play(std::move(onComplete));
}

// Replays the same motion as PlayStartReload but without a callback, as the port closing alongside
// it reports for both.
void SemiAutoShotgunAnimator::PlayOpenCarrier() {
    if (openCarrierAnimation == nullptr) Build();
    openCarrierAnimation->Play();
}

void SemiAutoShotgunAnimator::PlayReloadFinish(Smeltry::Action onComplete) {
    if (closeCarrierAnimation == nullptr) Build();
    closeCarrierAnimation->Play(std::move(onComplete));
}

void SemiAutoShotgunAnimator::PlayCocking(Smeltry::Action onComplete) {
    if (cockingAnimation == nullptr) Build();
    cockingAnimation->Play(std::move(onComplete));
}

void SemiAutoShotgunAnimator::OnDestroy() {
    // Every motion, not only the shot: a reload motion ending after the gun is gone would call it.
    for (const auto& animation : {fireAnimation, loadAmmoAnimation, cockingAnimation, closePortAnimation,
                                  openCarrierAnimation, closeCarrierAnimation}) {
        // The pointers are still null if the object is destroyed before it ever woke or played.
        if (animation != nullptr) animation->Abort();
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
