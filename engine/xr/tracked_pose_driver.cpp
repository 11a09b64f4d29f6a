/*
 * Copies a tracked device's pose into the object's local transform. Position and rotation are
 * handled apart: each is written only if its flag is set and the device reports it.
 */
#include "engine/xr/tracked_pose_driver.h"

#include "engine/scene/transform.h"

namespace Smeltry {

void TrackedPoseDriver::ApplyPose() {
    const InputDevice device = InputDevices::GetDeviceAtXRNode(node);
    if (!device.isValid()) return;
    Transform* self = GetTransform();
    glm::vec3 position{0.0f};
    if (trackPosition && device.TryGetFeatureValue(CommonUsages::devicePosition, position)) {
        self->SetLocalPosition(position);
    }
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (trackRotation && device.TryGetFeatureValue(CommonUsages::deviceRotation, rotation)) {
        self->SetLocalRotation(rotation);
    }
}

}  // namespace Smeltry
