#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::VR::Rig {

// Keeps a world-space menu floating in front of the player: its anchor eases after the followed
// transform (normally the head), its direction turns after the gaze only once the head has turned
// past a threshold, and a headset recenter re-centres it a few frames later.
class VrGuiFollower : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrGuiFollower, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VrGuiFollower>& t);

    // Re-centres in front of the followed transform at once; the placement stands for this frame.
    void SnapPosition();

    float distanceInFront = 2.0f;
    float originLerpPower = 5.0f;
    bool followDirection = false;
    float directionLerpPower = 0.32f;
    float angleThreshold = 85.0f;
    float snapPercentage = 0.4f;
    Smeltry::Ref<Smeltry::Transform> forwardTransform;

    glm::vec3 origin{0.0f};
    glm::vec2 currentDirection{0.0f};
    glm::vec2 targetDirection{0.0f};
    bool isFollowing = false;
    bool hasPositionSet = false;
    bool requestedRecenter = false;

    // Frames between the recenter request and the snap, so the headset has settled on its new pose.
    static constexpr int kRecenterDelayFrames = 13;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Place();
    // Everything of a follow step after the recenter check.
    void FollowRest();
    Smeltry::Task<> RecenterThenFollow();
};

}  // namespace Grimhollow::Core::VR::Rig
