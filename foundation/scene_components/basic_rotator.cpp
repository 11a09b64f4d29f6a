/*
 * Each update adds axisSpeed times the frame time to the local Euler angles: 90 degrees per second
 * over 0.02 s adds 1.8.
 */
#include "foundation/scene_components/basic_rotator.h"

#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

void BasicRotator::Update() {
    Smeltry::Transform* self = GetTransform();
    const glm::vec3 angles = Smeltry::Quaternion::EulerAngles(self->LocalRotation());
    self->SetLocalRotation(Smeltry::Quaternion::Euler(angles + axisSpeed * Smeltry::Time::deltaTime()));
}

}  // namespace Grimhollow::Utils
