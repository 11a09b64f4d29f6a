#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/math/ray.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// Which eyes of a headset a camera renders for.
enum class StereoTargetEyeMask : std::int32_t { None = 0, Left = 1, Right = 2, Both = 3 };

// A view into the scene. Nothing is drawn headlessly: the camera holds the settings that game code
// reads and changes (projection, clip planes, culled layers, the eyes it serves, which layers send
// pointer events through it, and whether the render pipeline post-processes its image). Whether it
// renders at all is its enabled flag.
class Camera : public Cogwork {
    SMELTRY_TYPE(Camera, Cogwork)

  public:
    Camera() = default;
    static void Describe(TypeBuilder<Camera>& t);

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value) { farClipPlane_ = value; }
    // One bit per physics layer (see LayerMask); -1 renders every layer.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view's height in world units while orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    StereoTargetEyeMask stereoTargetEye() const { return stereoTargetEye_; }
    void SetStereoTargetEye(StereoTargetEyeMask value) { stereoTargetEye_ = value; }
    // Layers whose objects receive pointer events sent through this camera; 0 sends none.
    int eventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }
    // The render pipeline's per-camera post-processing switch.
    bool renderPostProcessing() const { return renderPostProcessing_; }
    void SetRenderPostProcessing(bool value) { renderPostProcessing_ = value; }
    // The size in pixels of the image it would render (its pixel rectangle starts at 0, 0).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }

    // The ray from the camera through a screen point in pixels (the pixel rectangle's centre is
    // straight ahead). It starts at the camera's position, or for an orthographic camera at the
    // point's place on the camera's plane.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    // As ScreenPointToRay, the point given as 0 to 1 across the view (0.5, 0.5 is straight ahead).
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;

  private:
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    int cullingMask_ = -1;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    StereoTargetEyeMask stereoTargetEye_ = StereoTargetEyeMask::Both;
    int eventMask_ = -1;
    bool renderPostProcessing_ = false;
    int pixelWidth_ = 1920;
    int pixelHeight_ = 1080;
};

}  // namespace Smeltry
