/*
 * Builds three tween animations once, then plays or aborts them to bring a target up, slide it and
 * put it away. Init must come first, because it stores the receiver and triggers the build; before
 * that, Show and Hide have nothing to play. Show runs a timed sequence that switches the receiver
 * on, starts the slide and, for a target with a duration, takes it down again. Hide replaces that
 * with a short sequence of its own, and isHiding tells it when the target is already on its way
 * down.
 */
#include "range/targets/shooting_range_movement_animator.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/transform_animation_extensions.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace MoverBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

}  // namespace

void ShootingRangeMovementAnimator::Describe(Smeltry::TypeBuilder<ShootingRangeMovementAnimator>& t) {
    t.Field("isFlipping", &ShootingRangeMovementAnimator::isFlipping);
    t.Field("fromAngle", &ShootingRangeMovementAnimator::fromAngle);
    t.Field("toAngle", &ShootingRangeMovementAnimator::toAngle);
    t.Field("flipDuration", &ShootingRangeMovementAnimator::flipDuration);
    t.Field("isMoving", &ShootingRangeMovementAnimator::isMoving);
    t.Field("fromPosition", &ShootingRangeMovementAnimator::fromPosition);
    t.Field("toPosition", &ShootingRangeMovementAnimator::toPosition);
    t.Field("movingAnimationDuration", &ShootingRangeMovementAnimator::movingAnimationDuration);
    t.Field("isPingPong", &ShootingRangeMovementAnimator::isPingPong);
    t.Field("isLooping", &ShootingRangeMovementAnimator::isLooping);
}

ShootingRangeMovementAnimator::ShootingRangeMovementAnimator() = default;
ShootingRangeMovementAnimator::~ShootingRangeMovementAnimator() = default;

// The first call stores the receiver and builds; later calls only stop what is playing, since the
// sequences are reused. The angles and flipDuration are read during the build, so they must be set
// before the first call.
void ShootingRangeMovementAnimator::Init(Smeltry::Trellin* receiverObject) {
    AbortAllAnimations();
    isHiding = false;
    if (bulletHitReceiver.Get() != nullptr) return;
    bulletHitReceiver = receiverObject;
    Build();
}

// Steps run in the order they are added. With a delay of 0.5, flipDuration 0.65 and a duration of
// 2, a flipping target appears at 0.5 s, stands at 1.15 s, starts down at 3.15 s and is gone at
// 3.8 s.
void ShootingRangeMovementAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    movingAnimation = VORN::Tween::TransformAnimationExtensions::Move(
        own, fromPosition, toPosition, movingAnimationDuration,
        isPingPong ? VORN::Tween::Easings::EasingFunction(Ease::PingPong::Sine)
                   : VORN::Tween::Easings::EasingFunction(Ease::Sine::Out));
    movingAnimation->SetAnimationDriver(VORN::Tween::ScaledAnimationDriver::Instance());

    showAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    showAnimation->SetAnimationDriver(VORN::Tween::ScaledAnimationDriver::Instance());
    MoverBuild::Wait(*showAnimation, delay);
    MoverBuild::Invoke(*showAnimation, [this] { SetReceiverActive(true); });
    MoverBuild::Invoke(*showAnimation, [this] {
        appearSFXEvent.Post(GetTrellin());
        if (!isMoving || movingAnimationDuration <= 0.0f) return;
        // The slide runs beside the sequence, not as a step of it, so the flip and the wait go on
        // meanwhile. Only the single pass has a callback to post the stop sound.
        if (isLooping) {
            movingAnimation->Play(-1);
        } else {
            movingAnimation->Play([this] { stoppedMovingSFXEvent.Post(GetTrellin()); });
        }
    });
    if (isFlipping)
        MoverBuild::RotateLocal(*showAnimation, own, fromAngle, toAngle, flipDuration, Ease::Elastic::Out);
    if (hasDuration) {
        MoverBuild::Wait(*showAnimation, duration);
        if (isFlipping) {
            // While this is set Hide returns at once, so the flip down and the expiry after it run
            // to their end.
            MoverBuild::Invoke(*showAnimation, [this] { isHiding = true; });
            MoverBuild::RotateLocal(*showAnimation, own, toAngle, fromAngle, flipDuration, Ease::Circ::In);
            MoverBuild::Invoke(*showAnimation, [this] { isHiding = false; });
        }
        MoverBuild::Invoke(*showAnimation, [this] {
            movingAnimation->Abort();
            disappearSFXEvent.Post(GetTrellin());
            SetReceiverActive(false);
        });
    }

    hideAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // A target that is called away drops in a fixed 0.2 s, whatever flipDuration is.
    if (isFlipping) MoverBuild::RotateLocal(*hideAnimation, own, toAngle, fromAngle, 0.2f, Ease::Circ::In);
    MoverBuild::Invoke(*hideAnimation, [this] {
        movingAnimation->Abort();
        SetReceiverActive(false);
    });

    if (isMoving) own->SetPosition(fromPosition);
}

void ShootingRangeMovementAnimator::Show(Smeltry::Action onExpired) {
    AbortAllAnimations();
    if (showAnimation == nullptr) return;
    // Without a duration the sequence ends with the target still up, so there is no expiry to
    // report and onExpired is not passed on.
    if (hasDuration) {
        showAnimation->Play(std::move(onExpired));
    } else {
        showAnimation->Play();
    }
}

void ShootingRangeMovementAnimator::Hide() {
    if (isHiding) return;
    AbortAllAnimations();
    if (hideAnimation == nullptr) return;
    isHiding = true;
    hideAnimation->Play([this] { isHiding = false; });
}

void ShootingRangeMovementAnimator::AbortAllAnimations() {
    // The pointers are null until Build has run, and Init calls this before it.
    if (showAnimation != nullptr) showAnimation->Abort();
    if (hideAnimation != nullptr) hideAnimation->Abort();
    if (movingAnimation != nullptr) movingAnimation->Abort();
}

}  // namespace Grimhollow::ShootingRange
