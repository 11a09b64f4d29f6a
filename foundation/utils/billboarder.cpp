#include "foundation/utils/billboarder.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Tarsk::Utils::TransformTargetComponents {

void Billboarder::LateUpdate() {
    Smeltry::Transform* target = TargetTransform();
    if (target == nullptr) return;
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 own = self->Position();
    glm::vec3 point = target->Position();
    // Mirroring the target through the object turns its back to the target.
    if (opposite) point = 2.0f * own - point;
    // With the target on the object there is no direction to face; a zero look vector would snap
    // the object to the world's axes.
    if (point == own) return;
    const glm::vec3 up = upVector == UpVector::WorldUp ? Smeltry::Vector3::up() : self->Up();
    self->SetRotation(Smeltry::Quaternion::LookRotation(point - own, up));
}

}  // namespace Tarsk::Utils::TransformTargetComponents
