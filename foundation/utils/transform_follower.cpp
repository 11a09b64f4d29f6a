/*
 * Moves the object, once per frame, part of the way from its world position towards the target's
 * position plus an offset.
 */
#include "foundation/utils/transform_follower.h"

#include "engine/math/mathf.h"

namespace Tarsk::Utils::TransformTargetComponents {

void TransformFollower::Update() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 current = self->Position();
    const glm::vec3 goal = target->Position() + globalOffset;
    // The clamp prevents overshooting the goal at factors above 1 and moving away from it at
    // negative ones.
    self->SetPosition(current + (goal - current) * Smeltry::Mathf::Clamp01(dampingValue));
}

}  // namespace Tarsk::Utils::TransformTargetComponents
