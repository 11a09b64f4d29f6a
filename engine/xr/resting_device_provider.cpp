/*
 * Connects whichever of the three nodes is still empty, so devices already there keep their ids.
 */
#include "engine/xr/resting_device_provider.h"

namespace Smeltry {

void RestingDeviceProvider::Start(XRDeviceFeed& feed) {
    for (XRNode node : {XRNode::Head, XRNode::LeftHand, XRNode::RightHand}) {
        if (!feed.IsConnected(node)) feed.Connect(node);
    }
}

}  // namespace Smeltry
