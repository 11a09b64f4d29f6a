#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// Turns an object, either by Euler angles interpolated component by component (no shortest-path
// wrapping: 0 to 360 turns a full circle) or by a normalised blend of two rotations.
class RotateAnimation : public TimedAnimation {
  public:
    RotateAnimation(Smeltry::Transform* transform, const glm::vec3& fromAngles, const glm::vec3& toAngles,
                    float duration = 1.0f, Easings::EasingFunction easing = {}, bool useLocalRotation = true);
    RotateAnimation(Smeltry::Transform* transform, const glm::quat& fromQuaternion,
                    const glm::quat& toQuaternion, float duration = 1.0f, Easings::EasingFunction easing = {},
                    bool useLocalRotation = true);

  protected:
    void Refresh(float progress) override;

  private:
    Smeltry::Ref<Smeltry::Transform> transform;
    glm::vec3 fromAngles{0.0f};
    glm::vec3 toAngles{0.0f};
    glm::quat fromQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    bool useEulerAngles = false;
    bool willUseLocalRotation = true;
};

}  // namespace VORN::Tween
