/*
 * Hands the targetter the locator's waiting task unchanged, so the target arrives once a camera
 * exists.
 */
#include "foundation/utils/headset_camera_target_transform_provider.h"

#include "foundation/utils/headset_camera_locator.h"

namespace Grimhollow::Utils {

Smeltry::Task<Smeltry::Ref<Smeltry::Transform>> HeadsetCameraTargetTransformProvider::GetTargetTransform() {
    return HeadsetCameraLocator::WaitForCameraTransform();
}

}  // namespace Grimhollow::Utils
