#include "engine/xr/tracked_pose_driver.h"

#include "engine/reflect/type_registry.h"
#include "engine/runtime/transform.h"

namespace Smeltry {

void TrackedPoseDriver::Describe(TypeBuilder<TrackedPoseDriver>& t) {
    t.Field("node", &TrackedPoseDriver::node);
}

void TrackedPoseDriver::Update() {
    const InputDevice device = InputDevices::GetDeviceAtXRNode(node);
    glm::vec3 position;
    glm::quat rotation;
    Transform* own = GetTransform();
    if (device.TryGetFeatureValue(CommonUsages::devicePosition, position)) own->SetLocalPosition(position);
    if (device.TryGetFeatureValue(CommonUsages::deviceRotation, rotation)) own->SetLocalRotation(rotation);
}

}  // namespace Smeltry
