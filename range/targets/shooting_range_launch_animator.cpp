/*
 * Throws a practice object from its starting place to a landing point along an arc, with its hit
 * receiver switched on for the flight. Awake records the start, Init builds one reusable sequence,
 * and Show plays it from the beginning. Show does nothing before Init, and then its callback is
 * not run either.
 */
#include "range/targets/shooting_range_launch_animator.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace LaunchBuild = VORN::Tween::AnimationCollectionExtensions;

}  // namespace

void ShootingRangeLaunchAnimator::Describe(Smeltry::TypeBuilder<ShootingRangeLaunchAnimator>& t) {
    t.Field("practiceObjectTransform", &ShootingRangeLaunchAnimator::practiceObjectTransform);
    t.Field("launchTargetTransform", &ShootingRangeLaunchAnimator::launchTargetTransform);
    t.Field("shouldRotate", &ShootingRangeLaunchAnimator::shouldRotate);
    t.Field("targetLocalRotation", &ShootingRangeLaunchAnimator::targetLocalRotation);
    t.Field("launchParabolicHeight", &ShootingRangeLaunchAnimator::launchParabolicHeight);
}

ShootingRangeLaunchAnimator::ShootingRangeLaunchAnimator() = default;
ShootingRangeLaunchAnimator::~ShootingRangeLaunchAnimator() = default;

void ShootingRangeLaunchAnimator::Awake() {
    if (Smeltry::Transform* practice = practiceObjectTransform.Get()) {
        // The position is in world space but the rotation is local, and UpdateFlight writes each
        // back in the same space.
        startPosition = practice->Position();
        startRotationEuler = Smeltry::Quaternion::EulerAngles(practice->LocalRotation());
    }
}

void ShootingRangeLaunchAnimator::Init(Smeltry::Trellin* receiverObject) {
    // Once a receiver is set, further calls change nothing, so the sequence is not built twice.
    if (bulletHitReceiver.Get() != nullptr) return;
    bulletHitReceiver = receiverObject;
    if (Smeltry::Transform* practice = practiceObjectTransform.Get()) practice->SetPosition(startPosition);
    launchAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    LaunchBuild::Wait(*launchAnimation, delay);
    // The receiver goes on after the delay and off when the flight ends, so the object cannot be
    // hit through it while it waits.
    LaunchBuild::Invoke(*launchAnimation, [this] { SetReceiverActive(true); });
    LaunchBuild::Invoke(*launchAnimation, [this] { appearSFXEvent.Post(GetTrellin()); });
    LaunchBuild::Custom(
        *launchAnimation, [this](float p) { UpdateFlight(p); }, 0.0f, 1.0f, duration);
    LaunchBuild::Invoke(*launchAnimation, [this] { SetReceiverActive(false); });
}

void ShootingRangeLaunchAnimator::UpdateFlight(float p) {
    Smeltry::Transform* practice = practiceObjectTransform.Get();
    if (practice == nullptr) return;
    const float t = std::clamp(p, 0.0f, 1.0f);
    // Blends the angles, not quaternions, so a turn of more than half a circle is kept: from 0 to
    // 720 degrees, half-way is 360.
    if (shouldRotate)
        practice->SetLocalRotation(
            Smeltry::Quaternion::Euler(startRotationEuler + (targetLocalRotation - startRotationEuler) * t));
    const Smeltry::Transform* landing = launchTargetTransform.Get();
    // Read again on every step, so a moving landing point is followed. Without one the object just
    // rises and falls where it started.
    const glm::vec3 end = landing != nullptr ? landing->Position() : startPosition;
    glm::vec3 position = startPosition + (end - startPosition) * t;
    // The arc is added to the straight line's height, so the start and landing may lie at
    // different levels.
    position.y += launchParabolicHeight * VORN::Tween::Easings::Ease::PingPong::Parabola(p);
    practice->SetPosition(position);
}

void ShootingRangeLaunchAnimator::Show(Smeltry::Action onExpired) {
    // A launch still in the air is cut off, so each Show begins with the delay again.
    AbortAllAnimations();
    if (launchAnimation != nullptr) launchAnimation->Play(std::move(onExpired));
}

void ShootingRangeLaunchAnimator::AbortAllAnimations() {
    if (launchAnimation != nullptr) launchAnimation->Abort();
}

}  // namespace Grimhollow::ShootingRange
