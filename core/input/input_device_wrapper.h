#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/time.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Core::Input {

// The XR device found at a node when the wrapper was made, with its reads passed straight through.
class InputDeviceWrapper {
  public:
    explicit InputDeviceWrapper(Smeltry::XRNode node)
        : node_(node), device_(Smeltry::InputDevices::GetDeviceAtXRNode(node)) {}

    Smeltry::XRNode Node() const { return node_; }
    bool isValid() const { return device_.isValid(); }
    std::string name() const { return device_.name(); }
    // The device's side and kind, as characteristics.
    Smeltry::InputDeviceCharacteristics role() const { return device_.characteristics(); }
    std::string manufacturer() const { return device_.manufacturer(); }
    std::string serialNumber() const { return device_.serialNumber(); }
    Smeltry::InputDeviceCharacteristics characteristics() const { return device_.characteristics(); }

    bool SendHapticImpulse(std::uint32_t channel, float amplitude, float duration = 1.0f) const {
        return device_.SendHapticImpulse(channel, amplitude, duration);
    }
    bool SendHapticBuffer(std::uint32_t channel, std::span<const std::uint8_t> buffer) const {
        return device_.SendHapticBuffer(channel, buffer);
    }
    bool TryGetHapticCapabilities(Smeltry::HapticCapabilities& capabilities) const {
        return device_.TryGetHapticCapabilities(capabilities);
    }
    void StopHaptics() const { device_.StopHaptics(); }
    bool TryGetFeatureUsages(std::vector<std::string>& usages) const {
        return device_.TryGetFeatureUsages(usages);
    }

    template <class T>
    bool TryGetFeatureValue(std::string_view usage, T& value) const {
        return device_.TryGetFeatureValue(usage, value);
    }
    // The device layer keeps no history: the value read is the current one, stamped with the time.
    template <class T>
    bool TryGetFeatureValue(std::string_view usage, double& time, T& value) const {
        if (!device_.TryGetFeatureValue(usage, value)) return false;
        time = Smeltry::Time::realtimeSinceStartup();
        return true;
    }

  private:
    Smeltry::XRNode node_;
    Smeltry::InputDevice device_;
};

}  // namespace Grimhollow::Core::Input
