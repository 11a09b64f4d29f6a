/*
 * Puts a transform back to its neutral pose, either relative to its parent or in the world.
 */
#include "foundation/utils/transform_extensions.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"

namespace VORN::Utils {

void TransformExtensions::Reset(Smeltry::Transform* transform, bool local) {
    using Smeltry::Quaternion;
    using Smeltry::Vector3;
    // Checked before any setter runs.
    if (transform == nullptr) {
        throw Smeltry::NullReferenceException("Object reference not set to an instance of an object.");
    }
    if (local) {
        transform->SetLocalPosition(Vector3::zero());
        transform->SetLocalRotation(Quaternion::identity());
    } else {
        transform->SetPosition(Vector3::zero());
        transform->SetRotation(Quaternion::identity());
    }
    // Only the scale relative to the parent is reset, so in both modes a scaled parent still
    // affects the object's size in the world.
    transform->SetLocalScale(Vector3::one());
}

}  // namespace VORN::Utils
