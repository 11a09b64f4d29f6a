/*
 * Moves the break action's parts and mirrors its muzzle flash. Build creates the opening and
 * closing motions together, either in Awake or on the first play, and they are replayed from then
 * on. The caller's ejection callback is kept in a member that the opening motion reads while it
 * runs, whereas the completion callbacks go straight to Play. The trigger and the flash are set
 * directly, without a motion.
 */
#include "combat/guns/double_barrel_shotgun_animator.h"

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

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

// Open poses as Euler angles in degrees. Both motions use them, so closing starts exactly where
// opening ended.
constexpr glm::vec3 kLeverOpen{0.0f, -21.0f, 0.0f};
constexpr glm::vec3 kBarrelsOpen{66.0f, 0.0f, 0.0f};
constexpr float kTriggerPulledAngle = 30.0f;

}  // namespace

DoubleBarrelShotgunAnimator::DoubleBarrelShotgunAnimator() = default;
DoubleBarrelShotgunAnimator::~DoubleBarrelShotgunAnimator() = default;

void DoubleBarrelShotgunAnimator::Describe(Smeltry::TypeBuilder<DoubleBarrelShotgunAnimator>& t) {
    t.Field("gunVisualsBehaviour", &DoubleBarrelShotgunAnimator::gunVisualsBehaviour);
    t.Field("trigger", &DoubleBarrelShotgunAnimator::trigger);
    t.Field("barrels", &DoubleBarrelShotgunAnimator::barrels);
    t.Field("lever", &DoubleBarrelShotgunAnimator::lever);
}

void DoubleBarrelShotgunAnimator::Awake() {
    if (breakOpenAnimation == nullptr) Build();
}

void DoubleBarrelShotgunAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    Smeltry::Transform* barrelsPart = PartOr(barrels.Get(), own);
    Smeltry::Transform* leverPart = PartOr(lever.Get(), own);
    const glm::vec3 closed(0.0f);

    breakOpenAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    breakOpenAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::RotateLocal(*breakOpenAnimation, leverPart, closed, kLeverOpen, 0.15f, Ease::Back::Out);
    Build::RotateLocal(*breakOpenAnimation, barrelsPart, closed, kBarrelsOpen, kBreakOpenDuration,
                       Ease::Elastic::Out);
    // This sequence runs beside the two rotations: the callback comes at 0.075 s, while the
    // barrels are still swinging until 0.55 s.
    Build::Sequence(*breakOpenAnimation, [this](AnimationCollection& eject) {
        Build::Wait(eject, kEjectionDelay);
        // The member is read when the step runs, not when it is built, so one motion can serve a
        // different callback on each play.
        Build::Invoke(eject, [this] {
            if (ejectionCallback) ejectionCallback();
        });
    });

    closeUpAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    closeUpAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::RotateLocal(*closeUpAnimation, barrelsPart, kBarrelsOpen, closed, kCloseUpDuration,
                       Ease::Expo::Out);
    // The lever is back after 0.2 s, halfway through the barrels' 0.4 s.
    Build::RotateLocal(*closeUpAnimation, leverPart, kLeverOpen, closed, 0.2f, Ease::Back::In);
}

void DoubleBarrelShotgunAnimator::UpdateTrigger(float triggerState) {
    if (Smeltry::Transform* finger = trigger.Get()) {
        // A half-pulled trigger, 0.5, gives 15 degrees. The mix does not clamp, so a state outside
        // 0 to 1 would turn the trigger past its ends.
        finger->SetLocalRotation(
            Smeltry::Quaternion::Euler(glm::mix(0.0f, kTriggerPulledAngle, triggerState), 0.0f, 0.0f));
    }
}

void DoubleBarrelShotgunAnimator::PlayFire(bool isOnLeftBarrel) {
    GunVisualsBehaviour* visuals = gunVisualsBehaviour.Get();
    if (visuals == nullptr) return;
    if (Smeltry::Transform* flash = visuals->CurrentMuzzleFlashTransform()) {
        glm::vec3 position = flash->LocalPosition();
        // The side is set from the absolute value instead of flipping the sign, so it does not
        // depend on the previous shot: 0.02 or -0.02 both become -0.02 for the left barrel.
        position.x = isOnLeftBarrel ? -std::abs(position.x) : std::abs(position.x);
        flash->SetLocalPosition(position);
    }
    visuals->PlayMuzzleFlash();
}

void DoubleBarrelShotgunAnimator::PlayBreakOpen(Smeltry::Action onEjection, Smeltry::Action onComplete) {
    if (breakOpenAnimation == nullptr) Build();
    // Stored before Play so that the motion finds this play's callback and not the last one's.
    ejectionCallback = std::move(onEjection);
    breakOpenAnimation->Play(std::move(onComplete));
}

void DoubleBarrelShotgunAnimator::PlayCloseUp(Smeltry::Action onComplete) {
    if (closeUpAnimation == nullptr) Build();
    closeUpAnimation->Play(std::move(onComplete));
}

void DoubleBarrelShotgunAnimator::OnDestroy() {
    // The opening motion holds a lambda that captures this object, so a running motion is stopped
    // before the object goes. Both are null if nothing was ever built.
    for (const auto& animation : {breakOpenAnimation, closeUpAnimation}) {
        if (animation != nullptr) animation->Abort();
    }
}

}  // namespace Grimhollow::Gameplay::Weapons
