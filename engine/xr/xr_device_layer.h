#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/xr/input_device.h"

namespace Smeltry {

struct ApplicationSettings;
struct XRDeviceSettings;

// What a device provider may do to the devices. Connecting raises InputDevices::deviceConnected,
// disconnecting raises deviceDisconnected.
class XRDeviceFeed {
  public:
    // Connects a new device at `node` (its resting pose, everything released). A device already
    // there is disconnected first. An empty name takes the node's name from the settings.
    InputDevice Connect(XRNode node, const std::string& name = {});
    // Does nothing when nothing is connected there.
    void Disconnect(XRNode node);
    bool IsConnected(XRNode node) const;
    // False when nothing is connected at `node`, the device lacks the usage, or the value has
    // another type than the usage carries.
    bool SetFeature(XRNode node, std::string_view usage, const InputFeatureValue& value);
    const XRDeviceSettings& Settings() const;
};

// Feeds the devices. Polled once a frame in the input phase; a device runtime could replace it.
class XRDeviceProvider {
  public:
    virtual ~XRDeviceProvider() = default;
    // Called once when the provider is installed, before its first poll.
    virtual void Start(XRDeviceFeed& feed) = 0;
    virtual void Poll(XRDeviceFeed& feed) = 0;
};

// The device layer: its provider and its feed.
class XRDeviceLayer {
  public:
    // Installs `provider` and starts it at once. Throws InvalidOperationException outside a run.
    static void SetProvider(std::unique_ptr<XRDeviceProvider> provider);
    static XRDeviceProvider* Provider();
    static XRDeviceFeed& Feed();
};

namespace detail {
// Brought up by Application::Initialize (after the settings' input script has been checked) and
// torn down by Shutdown.
void CreateXRDeviceLayer(const XRDeviceSettings& settings, std::unique_ptr<XRDeviceProvider> provider);
void DestroyXRDeviceLayer();
}  // namespace detail

}  // namespace Smeltry
