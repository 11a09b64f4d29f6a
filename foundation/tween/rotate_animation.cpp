/*
 * Turns a Transform by one of two methods, fixed by the constructor used: three angles or two
 * quaternions. Refresh blends the matching pair, ends up with one quaternion either way, and
 * writes it as a local or world rotation.
 */
#include "foundation/tween/rotate_animation.h"

#include "engine/math/quaternion.h"

namespace VORN::Tween {

// The quaternion pair keeps its identity defaults and is not read in this mode.
RotateAnimation::RotateAnimation(Smeltry::Transform* target, const glm::vec3& from, const glm::vec3& to,
                                 float duration, Easings::EasingFunction easing, bool useLocalRotation)
    : TimedAnimation(target ? target->GetTrellin() : nullptr, duration, std::move(easing)),
      transform(target),
      fromAngles(from),
      toAngles(to),
      useEulerAngles(true),
      willUseLocalRotation(useLocalRotation) {}

RotateAnimation::RotateAnimation(Smeltry::Transform* target, const glm::quat& from, const glm::quat& to,
                                 float duration, Easings::EasingFunction easing, bool useLocalRotation)
    : TimedAnimation(target ? target->GetTrellin() : nullptr, duration, std::move(easing)),
      transform(target),
      fromQuaternion(from),
      toQuaternion(to),
      useEulerAngles(false),
      willUseLocalRotation(useLocalRotation) {}

void RotateAnimation::Refresh(float progress) {
    Smeltry::Transform* t = transform.Get();
    if (t == nullptr) return;
    // Angles are blended before conversion, not after. From 0 to 360, progress 0.25 gives 90
    // degrees; converted first, both ends would be the same orientation and nothing would turn.
    const glm::quat rotation = useEulerAngles
                                   ? Smeltry::Quaternion::Euler(Interpolate(fromAngles, toAngles, progress))
                                   : Interpolate(fromQuaternion, toQuaternion, progress);
    if (willUseLocalRotation) {
        t->SetLocalRotation(rotation);
    } else {
        t->SetRotation(rotation);
    }
}

}  // namespace VORN::Tween
