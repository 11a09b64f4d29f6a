/*
 * Registers the camera's settings by name and turns points on the view into world-space rays.
 * Screen points are scaled by the pixel size and passed to the viewport version, which does the
 * projection. The pixel size also gives the aspect ratio, so changing it changes the rays.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/transform.h"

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
    t.Field("pixelWidth", &Camera::pixelWidth_);
    t.Field("pixelHeight", &Camera::pixelHeight_);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // A size of zero or less counts as 1, so the division below stays defined.
    const float width = pixelWidth_ > 0 ? static_cast<float>(pixelWidth_) : 1.0f;
    const float height = pixelHeight_ > 0 ? static_cast<float>(pixelHeight_) : 1.0f;
    return ViewportPointToRay({screenPoint.x / width, screenPoint.y / height});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint) const {
    const float aspect = pixelHeight_ > 0 && pixelWidth_ > 0
                             ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_)
                             : 1.0f;
    // -1..1 across the view, 0 straight ahead.
    const float x = viewportPoint.x * 2.0f - 1.0f;
    const float y = viewportPoint.y * 2.0f - 1.0f;
    const Transform* transform = GetTransform();
    if (orthographic_) {
        // Orthographic rays are parallel: the point moves the origin, not the direction. With size
        // 2, viewport (0.5, 1) gives x = 0 and y = 1, an origin 2 units up.
        const glm::vec3 offset =
            transform->Right() * (x * orthographicSize_ * aspect) + transform->Up() * (y * orthographicSize_);
        return Ray(transform->Position() + offset, transform->Forward());
    }
    // The slope at the top edge: a field of view of 90 degrees gives tan 45 = 1. With an aspect of
    // 2, the right edge then has slope 2.
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const glm::vec3 local(x * tanHalf * aspect, y * tanHalf, 1.0f);
    return Ray(transform->Position(), transform->TransformDirection(local));
}

}  // namespace Smeltry
