/*
 * Poses the trigger, hammer and cylinder from the trigger's pull, and plays three prebuilt motions
 * for firing, opening and closing. The cylinder's current angle and its next target are shared by
 * both paths: a pull moves towards the target, a shot lands on it and sets the following one, and
 * closing brings both back to the first chamber. Callbacks that change with each call are kept in
 * members, so the motions can be built once and still reach the latest one. The part references
 * need to be set before the first build, because the motions keep the transforms they were given.
 */
#include "combat/guns/revolver_animator.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "combat/guns/animator_parts.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

constexpr float kTriggerPulledAngle = 35.0f;
// The part of the pull that cocks the hammer and turns the cylinder.
constexpr float kCockingStart = 0.1f;
// Pull 0.1 maps to 0, 0.425 to one half and 0.75 to 1. The hammer and cylinder have therefore
// finished moving before the trigger reaches its stop.
constexpr float kCockingEnd = 0.75f;
constexpr glm::vec3 kCraneOpen{0.0f, 0.0f, 90.0f};

void SetAngleX(Smeltry::Transform* part, float angle) {
    if (part != nullptr) part->SetLocalRotation(Smeltry::Quaternion::Euler(angle, 0.0f, 0.0f));
}

}  // namespace

RevolverAnimator::RevolverAnimator() = default;
RevolverAnimator::~RevolverAnimator() = default;

void RevolverAnimator::Describe(Smeltry::TypeBuilder<RevolverAnimator>& t) {
    t.Field("trigger", &RevolverAnimator::trigger);
    t.Field("hammer", &RevolverAnimator::hammer);
    t.Field("cylinder", &RevolverAnimator::cylinder);
    t.Field("crane", &RevolverAnimator::crane);
    t.Field("ejectorRod", &RevolverAnimator::ejectorRod);
    t.Field("gunVisualsBehaviour", &RevolverAnimator::gunVisualsBehaviour);
    t.Field("endSmokeDelay", &RevolverAnimator::endSmokeDelay);
}

void RevolverAnimator::Awake() {
    // A play call made before Awake may already have built the motions, and building again would
    // replace them.
    if (fireAnimation == nullptr) Build();
}

void RevolverAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    Smeltry::Transform* hammerPart = PartOr(hammer.Get(), own);
    Smeltry::Transform* cranePart = PartOr(crane.Get(), own);
    Smeltry::Transform* rodPart = PartOr(ejectorRod.Get(), own);
    // The rod's rest position is read once, so every push starts and ends where the rod stood at
    // build time.
    const glm::vec3 r = ejectorRod.Get() != nullptr ? rodPart->LocalPosition() : glm::vec3(0.0f);

    fireAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    fireAnimation->SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    // The fall starts from the fully cocked angle whatever the hammer's pose was, and reaches rest
    // after 0.04 seconds. PlayFire's callback waits for that.
    Build::RotateLocal(*fireAnimation, hammerPart, {kHammerCockedAngle, 0.0f, 0.0f}, glm::vec3(0.0f), 0.04f,
                       Ease::Cubic::In);

    openCylinderAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    openCylinderAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::RotateLocal(*openCylinderAnimation, cranePart, glm::vec3(0.0f), kCraneOpen, 0.35f,
                       Ease::Elastic::Out);
    // This group starts once the 0.35 second swing is over. The rod moves 0.02 out and back while
    // the callback fires 0.06 seconds in, about 0.41 seconds after the cylinder began to open.
    Build::Parallel(*openCylinderAnimation, [this, rodPart, r](AnimationCollection& push) {
        Build::MoveLocal(push, rodPart, r, r - glm::vec3(0.0f, 0.0f, 0.02f), 0.23f, Ease::PingPong::Parabola);
        Build::Sequence(push, [this](AnimationCollection& eject) {
            Build::Wait(eject, 0.06f);
            Build::Invoke(eject, [this] {
                if (ammoEjectionCallback) ammoEjectionCallback();
            });
        });
    });

    // The cylinder spins back through a full turn to its first chamber while the crane swings in.
    closeCylinderAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    closeCylinderAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // The start angle is read from its member on each step, not captured, because it differs for
    // each close while the motion is built only once.
    Build::Custom(
        *closeCylinderAnimation,
        [this](float value) { SetCylinderAngle(glm::mix(cylinderRotateAnimationFromAngleZ, 0.0f, value)); },
        0.0f, 1.0f, 0.3f, Ease::Circ::Out);
    // The swing ends at 0.12 + 0.2 = 0.32 seconds, just after the 0.3 second spin, so completion
    // comes with the crane shut and the cylinder at 0.
    Build::Sequence(*closeCylinderAnimation, [cranePart](AnimationCollection& swing) {
        Build::Wait(swing, 0.12f);
        Build::RotateLocal(swing, cranePart, kCraneOpen, glm::vec3(0.0f), 0.2f, Ease::Back::In);
    });
}

void RevolverAnimator::SetCylinderAngle(float angle) {
    // The angle is recorded even when no cylinder part is set, so the chamber logic does not
    // depend on the visual.
    currentCylinderAngleZ = angle;
    if (Smeltry::Transform* part = cylinder.Get())
        part->SetLocalRotation(Smeltry::Quaternion::Euler(0.0f, 0.0f, angle));
}

void RevolverAnimator::UpdateTrigger(float delta, bool isDoubleAction) {
    SetAngleX(trigger.Get(), glm::mix(0.0f, kTriggerPulledAngle, delta));
    // Without double action only the trigger moves; the hammer and cylinder keep their pose.
    if (!isDoubleAction) return;
    const float k = std::clamp((delta - kCockingStart) / (kCockingEnd - kCockingStart), 0.0f, 1.0f);
    SetAngleX(hammer.Get(), glm::mix(0.0f, kHammerCockedAngle, k));
    // While the cylinder is open or closing a pull must not turn it, or it would fight the closing
    // spin over the angle.
    if (isCylinderOpened || isCylinderClosing) return;
    // With a target of 51.43 and a pull of 0.425, k is 0.5 and the angle is 25.71.
    const float angle = glm::mix(nextCylinderAngleZ - CYLINDER_ROTATE_ANGLE, nextCylinderAngleZ, k);
    // The cylinder only turns forward: easing the trigger off leaves it where it got to.
    if (angle > currentCylinderAngleZ) SetCylinderAngle(angle);
}

void RevolverAnimator::PlayFire(Smeltry::Action onFire) {
    if (fireAnimation == nullptr) Build();
    // The target is wrapped before the next one is derived from it, so the angles do not grow with
    // each shot: a target of 411.43 becomes 51.43, and the following one 102.86.
    SetCylinderAngle(std::fmod(nextCylinderAngleZ, 360.0f));
    nextCylinderAngleZ = currentCylinderAngleZ + CYLINDER_ROTATE_ANGLE;
    fireAnimation->Play(std::move(onFire));
}

void RevolverAnimator::PlayMuzzleFire() {
    if (GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get()) {
        visuals->PlayMuzzleFlash();
        visuals->PlayEndSmoke(endSmokeDelay);
    }
}

void RevolverAnimator::PlayOpenCylinder(Smeltry::Action onAmmoEjection, Smeltry::Action onComplete) {
    if (openCylinderAnimation == nullptr) Build();
    ammoEjectionCallback = std::move(onAmmoEjection);
    isCylinderOpened = true;
    openCylinderAnimation->Play(std::move(onComplete));
    if (GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get()) visuals->StopEndSmoke();
}

void RevolverAnimator::PlayCloseCylinder(Smeltry::Action onComplete) {
    if (closeCylinderAnimation == nullptr) Build();
    isCylinderOpened = false;
    isCylinderClosing = true;
    // Adding a full turn makes the spin long even from the first chamber: from 102.86 it runs from
    // 462.86 down to 0. The next target is set to match that end.
    cylinderRotateAnimationFromAngleZ = currentCylinderAngleZ + 360.0f;
    nextCylinderAngleZ = CYLINDER_ROTATE_ANGLE;
    closeCallback = std::move(onComplete);
    closeCylinderAnimation->Play([this] {
        // The flag is cleared before the callback, so the cylinder can already follow the trigger
        // again when the caller hears of the close.
        isCylinderClosing = false;
        if (closeCallback) closeCallback();
    });
}

void RevolverAnimator::OnDestroy() {
    // The motions' lambdas hold a raw this pointer, so they are stopped before the component goes
    // away.
    for (const auto& animation : {fireAnimation, openCylinderAnimation, closeCylinderAnimation}) {
        if (animation != nullptr) animation->Abort();
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
