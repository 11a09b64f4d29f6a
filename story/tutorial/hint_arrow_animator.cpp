/*
 * Builds one looping animation out of a spin and a move, and ties the object's visibility to it.
 * Awake records the resting pose and prepares the animation, Start hides the object, and Play and
 * Stop then switch motion and visibility together. The animation is null until Awake has run, so
 * the methods that use it later check for that.
 */
#include "story/tutorial/hint_arrow_animator.h"

#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"

namespace Grimhollow::Tutorial {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

HintArrowAnimator::HintArrowAnimator() = default;
HintArrowAnimator::~HintArrowAnimator() = default;

void HintArrowAnimator::Describe(Smeltry::TypeBuilder<HintArrowAnimator>& t) {
    t.Field("loopDuration", &HintArrowAnimator::loopDuration);
    t.Field("localMoveToPosition", &HintArrowAnimator::localMoveToPosition);
    t.Field("spinAxis", &HintArrowAnimator::spinAxis);
}

void HintArrowAnimator::Awake() {
    Smeltry::Transform* transform = GetTransform();
    const glm::vec3 angles = Smeltry::Quaternion::EulerAngles(transform->LocalRotation());
    const glm::vec3 position = transform->LocalPosition();
    hintAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    // Unscaled time keeps the arrow moving while the game's time scale is zero.
    hintAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // A whole turn ends in the pose it began with, so the loop has no visible jump. The default
    // axis gives -360 degrees about y.
    C::RotateLocal(*hintAnimation, transform, angles, angles + spinAxis * 360.0f, loopDuration,
                   Ease::Linear::None);
    // localMoveToPosition is an end point in the parent's space, not an offset from the resting
    // position.
    C::MoveLocal(*hintAnimation, transform, position, localMoveToPosition, loopDuration,
                 Ease::PingPong::Sine);
}

void HintArrowAnimator::Start() {
    GetTrellin()->SetActive(false);
}

void HintArrowAnimator::Play() {
    GetTrellin()->SetActive(true);
    if (hintAnimation != nullptr) {
        // Aborting first makes a repeated Play begin the loop afresh.
        hintAnimation->Abort();
        hintAnimation->Play(-1);
    }
}

void HintArrowAnimator::Stop() {
    if (hintAnimation != nullptr) hintAnimation->Abort();
    GetTrellin()->SetActive(false);
}

bool HintArrowAnimator::IsPlaying() const {
    return hintAnimation != nullptr && hintAnimation->IsPlaying();
}

void HintArrowAnimator::OnDestroy() {
    // The driver is a shared instance, so the animation is ended here before it can move a
    // destroyed transform.
    if (hintAnimation != nullptr) hintAnimation->Abort();
}

}  // namespace Grimhollow::Tutorial
