#include "engine/render/camera.h"

namespace Smeltry {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView_);
    t.Field("nearClipPlane", &Camera::nearClipPlane_);
    t.Field("farClipPlane", &Camera::farClipPlane_);
    t.Field("cullingMask", &Camera::cullingMask_);
    t.Field("orthographic", &Camera::orthographic_);
    t.Field("orthographicSize", &Camera::orthographicSize_);
    t.Field("stereoTargetEye", &Camera::stereoTargetEye_);
    t.Field("eventMask", &Camera::eventMask_);
    t.Field("renderPostProcessing", &Camera::renderPostProcessing_);
}

}  // namespace Smeltry
