#include "foundation/utils/fixed_axis_rotation_follower.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace Grimhollow::Utils {

void FixedAxisRotationFollower::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::quat current = self->Rotation();
    const glm::vec3 own = Smeltry::Quaternion::EulerAngles(current);
    const glm::vec3 wanted = Smeltry::Quaternion::EulerAngles(target->Rotation()) + rotationOffset;
    const glm::vec3 goal{lockX ? own.x : wanted.x, lockY ? own.y : wanted.y, lockZ ? own.z : wanted.z};
    self->SetRotation(Smeltry::Quaternion::Lerp(current, Smeltry::Quaternion::Euler(goal),
                                                Smeltry::Mathf::Clamp01(dampingValue)));
}

}  // namespace Grimhollow::Utils
