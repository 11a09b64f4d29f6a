/*
 * Keeps both hands' devices with their haptic capabilities and a can-vibrate flag for each, so
 * that Vibrate and StopVibration only have to map a side onto them.
 */
#pragma once

#include "core/platform/i_vibration_control.h"
#include "core/platform/vibration_config.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Platform {

// Plays vibration effects on the XR hand controllers it was made for.
class XrVibrationController final : public IVibrationControl {
  public:
    // Both parameters have the same type, so swapped hands would still compile.
    XrVibrationController(Smeltry::InputDevice rightHandDevice, Smeltry::InputDevice leftHandDevice);

    void Vibrate(ControllerVibrationSide side, VibrationConfig& config) override;
    void StopVibration(ControllerVibrationSide side) override;

    bool CanHapticRightHand() const { return canHapticRightHand; }
    bool CanHapticLeftHand() const { return canHapticLeftHand; }

  private:
    // Works only on its arguments, so the caller must pair a device with the same hand's
    // capabilities.
    static void Play(const Smeltry::InputDevice& device, const Smeltry::HapticCapabilities& capabilities,
                     VibrationConfig& config);

    bool canHapticRightHand = false;
    bool canHapticLeftHand = false;
    Smeltry::HapticCapabilities rightHandHapticCapabilities;
    Smeltry::HapticCapabilities leftHandHapticCapabilities;
    Smeltry::InputDevice rightHandDevice;
    Smeltry::InputDevice leftHandDevice;
};

}  // namespace Grimhollow::Platform
