#pragma once

#include "engine/xr/xr_device_layer.h"

namespace Smeltry {

// The default provider: head and both hand controllers connected from the start, held still in
// their resting poses with nothing pressed.
class RestingDeviceProvider : public XRDeviceProvider {
  public:
    void Start(XRDeviceFeed& feed) override;
    void Poll(XRDeviceFeed&) override {}
};

}  // namespace Smeltry
