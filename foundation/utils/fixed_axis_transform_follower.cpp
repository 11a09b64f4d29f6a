/*
 * Moves the object part of the way to the offset target on each update.
 */
#include "foundation/utils/fixed_axis_transform_follower.h"

namespace Grimhollow::Utils {

void FixedAxisTransformFollower::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 current = self->Position();
    const glm::vec3 wanted = target->Position() + globalOffset;
    const glm::vec3 goal = KeepLockedAxes(current, wanted);
    // With damping 0.1 and 10 units to go, one step covers 1, the next 0.9. Locked axes have zero
    // difference.
    self->SetPosition(current + (goal - current) * Damping());
}

}  // namespace Grimhollow::Utils
