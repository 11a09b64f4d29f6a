#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Grimhollow::Core::Cameras {

// A motion a placeholder camera plays on top of its resting pose (a sway, a shake). Each frame the
// placeholder hands its motions one position and one rotation in turn; a motion writes its offset
// (or, when it overrides, the whole pose) into them and returns true when it moved anything.
class IDummyCameraMotion {
  public:
    virtual ~IDummyCameraMotion() = default;
    virtual bool IsOverrideMotion() const = 0;
    virtual bool UpdateCameraMotion(glm::vec3& position, glm::quat& rotation) = 0;
};

}  // namespace Grimhollow::Core::Cameras
