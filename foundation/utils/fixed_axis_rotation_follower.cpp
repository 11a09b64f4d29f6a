/*
 * Blends the object's rotation toward the target's on each update, choosing the goal angle by
 * angle in Euler form.
 */
#include "foundation/utils/fixed_axis_rotation_follower.h"

#include "engine/math/quaternion.h"

namespace Grimhollow::Utils {

void FixedAxisRotationFollower::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::quat current = self->Rotation();
    const glm::vec3 own = Smeltry::Quaternion::EulerAngles(current);
    const glm::vec3 wanted = Smeltry::Quaternion::EulerAngles(target->Rotation()) + rotationOffset;
    const glm::vec3 goal = KeepLockedAxes(own, wanted);
    // Only the goal passes through Euler angles; the blend starts from the unconverted current
    // quaternion.
    self->SetRotation(Smeltry::Quaternion::Lerp(current, Smeltry::Quaternion::Euler(goal), Damping()));
}

}  // namespace Grimhollow::Utils
