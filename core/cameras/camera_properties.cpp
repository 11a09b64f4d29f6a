/*
 * Copies a chosen set of camera settings onto a camera, each one guarded by its own flag. A
 * setting whose flag is off keeps whatever the camera had, and nothing here remembers the earlier
 * values, so a caller that wants them back must store them first.
 */
#include "core/cameras/camera_properties.h"

#include "core/platform/platform_utility.h"

namespace Grimhollow::Core::Cameras {

void CameraProperties::Describe(Smeltry::TypeBuilder<CameraProperties>& t) {
    // Flags and values are separate fields, so a value given without its flag is loaded but has no
    // effect.
    t.Field("overrideProjectionMode", &CameraProperties::overrideProjectionMode).Public();
    t.Field("projectionMode", &CameraProperties::projectionMode).Public();
    t.Field("overrideNearClip", &CameraProperties::overrideNearClip).Public();
    t.Field("nearClipPlane", &CameraProperties::nearClipPlane).Public();
    t.Field("overrideFarClip", &CameraProperties::overrideFarClip).Public();
    t.Field("farClipPlane", &CameraProperties::farClipPlane).Public();
    t.Field("overrideFieldOfView", &CameraProperties::overrideFieldOfView).Public();
    t.Field("fieldOfView", &CameraProperties::fieldOfView).Public();
    t.Field("overrideOrthographicSize", &CameraProperties::overrideOrthographicSize).Public();
    t.Field("orthographicSize", &CameraProperties::orthographicSize).Public();
    t.Field("overrideCullingMask", &CameraProperties::overrideCullingMask).Public();
    t.Field("cullingMask", &CameraProperties::cullingMask).Public();
}

void CameraProperties::ApplyToCamera(Smeltry::Camera& targetCamera) const {
    // An enabled override works both ways: Perspective switches an orthographic camera back.
    if (overrideProjectionMode) targetCamera.SetOrthographic(projectionMode == ProjectionMode::Orthographic);
    if (overrideNearClip) targetCamera.SetNearClipPlane(nearClipPlane);
    if (overrideFarClip) targetCamera.SetFarClipPlane(farClipPlane);
    // In VR an enabled 90 is skipped and a camera at 60 stays at 60.
    if (overrideFieldOfView && !Platform::PlatformUtility::IsVr()) targetCamera.SetFieldOfView(fieldOfView);
    if (overrideOrthographicSize) targetCamera.SetOrthographicSize(orthographicSize);
    // Replaces the whole mask and does not merge it with the camera's layers.
    if (overrideCullingMask) targetCamera.SetCullingMask(cullingMask);
}

}  // namespace Grimhollow::Core::Cameras
