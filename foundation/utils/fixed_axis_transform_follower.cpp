#include "foundation/utils/fixed_axis_transform_follower.h"

#include "engine/math/mathf.h"

namespace Grimhollow::Utils {

void FixedAxisTransformFollower::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 current = self->Position();
    const glm::vec3 wanted = target->Position() + globalOffset;
    const glm::vec3 goal{lockX ? current.x : wanted.x, lockY ? current.y : wanted.y,
                         lockZ ? current.z : wanted.z};
    self->SetPosition(current + (goal - current) * Smeltry::Mathf::Clamp01(dampingValue));
}

}  // namespace Grimhollow::Utils
