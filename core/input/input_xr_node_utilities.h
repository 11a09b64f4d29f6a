/*
 * Tells the two hand nodes from every other XR node, in constant expressions too.
 */
#pragma once

#include "engine/xr/input_device.h"

namespace Grimhollow::Core::Input {

struct InputXrNodeUtilities {
    static constexpr bool IsHands(Smeltry::XRNode node) {
        return node == Smeltry::XRNode::LeftHand || node == Smeltry::XRNode::RightHand;
    }
};

}  // namespace Grimhollow::Core::Input
