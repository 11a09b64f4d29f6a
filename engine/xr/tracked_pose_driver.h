#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/xr/input_device.h"

namespace Smeltry {

// Puts its object where the tracked device at `node` is, in the parent's space, every frame. A
// device that is missing or reports no pose leaves the object where it is.
class TrackedPoseDriver : public Cogwork {
    SMELTRY_TYPE(TrackedPoseDriver, Cogwork)

  public:
    static void Describe(TypeBuilder<TrackedPoseDriver>& t) {
        t.Field("node", &TrackedPoseDriver::node);
        t.Field("trackPosition", &TrackedPoseDriver::trackPosition);
        t.Field("trackRotation", &TrackedPoseDriver::trackRotation);
    }

    // The frame's work; also for callers that need the pose now.
    void ApplyPose();

    XRNode node = XRNode::Head;
    bool trackPosition = true;
    bool trackRotation = true;

  protected:
    void Update() override { ApplyPose(); }
};

}  // namespace Smeltry
