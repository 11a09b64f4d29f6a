#pragma once

#include "engine/reflect/type_macro.h"
#include "engine/runtime/cogwork.h"
#include "engine/xr/input_device.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// Moves its object to the tracked pose of one XR device, relative to its parent (the rig's tracking
// space), every frame while the device reports a pose. Put it first on its object, so the other
// components of the object see this frame's pose.
class TrackedPoseDriver final : public Cogwork {
    SMELTRY_TYPE(TrackedPoseDriver, Cogwork)

  public:
    static void Describe(TypeBuilder<TrackedPoseDriver>& t);

    XRNode node = XRNode::Head;

  protected:
    void Update() override;
};

}  // namespace Smeltry
