#include "foundation/scene_components/rotate_to_direction.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

void RotateToDirection::LateUpdate() {
    // A zero direction gives nothing to look along; keep the current rotation.
    if (direction == Smeltry::Vector3::zero()) return;
    GetTransform()->SetRotation(Smeltry::Quaternion::LookRotation(direction, Smeltry::Vector3::up()));
}

}  // namespace Grimhollow::Utils
