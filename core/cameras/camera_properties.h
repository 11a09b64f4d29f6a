#pragma once

#include <cstdint>

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace Grimhollow::Core::Cameras {

enum class ProjectionMode : std::int32_t { Perspective = 0, Orthographic = 1 };

// Optional camera overrides a rig or a scene step applies when it takes the camera. Each value only
// counts when its flag is on.
class CameraProperties {
    SMELTRY_TYPE(CameraProperties, void)

  public:
    static void Describe(Smeltry::TypeBuilder<CameraProperties>& t);

    // Applies the enabled overrides in a fixed order: projection, near clip, far clip, field of
    // view, orthographic size, culled layers. The field of view is left alone in VR, where the
    // headset decides it.
    void ApplyToCamera(Smeltry::Camera& targetCamera) const;

    bool overrideProjectionMode = false;
    ProjectionMode projectionMode = ProjectionMode::Perspective;
    bool overrideNearClip = false;
    float nearClipPlane = 0.1f;
    bool overrideFarClip = false;
    float farClipPlane = 1000.0f;
    bool overrideFieldOfView = false;
    float fieldOfView = 60.0f;
    bool overrideOrthographicSize = false;
    float orthographicSize = 10.0f;
    bool overrideCullingMask = false;
    // One bit per physics layer, as the camera's own mask.
    int cullingMask = 0;
};

}  // namespace Grimhollow::Core::Cameras
