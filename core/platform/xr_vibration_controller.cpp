/*
 * Plays or stops vibration on the chosen hands, as a sample buffer or as a plain impulse. Haptic
 * capabilities are asked for once, in the constructor, and a hand whose query failed is skipped
 * from then on.
 */
#include "core/platform/xr_vibration_controller.h"

#include <utility>

namespace Grimhollow::Platform {

namespace {
constexpr std::uint32_t kChannel = 0;
}

XrVibrationController::XrVibrationController(Smeltry::InputDevice rightHandDevice,
                                             Smeltry::InputDevice leftHandDevice)
    : rightHandDevice(std::move(rightHandDevice)), leftHandDevice(std::move(leftHandDevice)) {
    // The parameters share the members' names and have been moved from, so this-> is needed to
    // reach the stored device.
    canHapticRightHand = this->rightHandDevice.TryGetHapticCapabilities(rightHandHapticCapabilities);
    canHapticLeftHand = this->leftHandDevice.TryGetHapticCapabilities(leftHandHapticCapabilities);
}

void XrVibrationController::Vibrate(ControllerVibrationSide side, VibrationConfig& config) {
    if (HasSide(side, ControllerVibrationSide::Right) && canHapticRightHand) {
        Play(rightHandDevice, rightHandHapticCapabilities, config);
    }
    // A separate test rather than an else, so a side value holding both hands plays on both.
    if (HasSide(side, ControllerVibrationSide::Left) && canHapticLeftHand) {
        Play(leftHandDevice, leftHandHapticCapabilities, config);
    }
}

void XrVibrationController::StopVibration(ControllerVibrationSide side) {
    if (HasSide(side, ControllerVibrationSide::Right) && canHapticRightHand) rightHandDevice.StopHaptics();
    if (HasSide(side, ControllerVibrationSide::Left) && canHapticLeftHand) leftHandDevice.StopHaptics();
}

void XrVibrationController::Play(const Smeltry::InputDevice& device,
                                 const Smeltry::HapticCapabilities& capabilities, VibrationConfig& config) {
    // A config that prefers the curve still falls back to strength and duration on a device
    // without buffer support.
    if (config.PreferUsingHaptic() && capabilities.supportsBuffer) {
        device.SendHapticBuffer(kChannel, config.GetHapticBuffer(capabilities.bufferFrequencyHz));
    } else {
        device.SendHapticImpulse(kChannel, config.Strength(), config.Duration());
    }
}

}  // namespace Grimhollow::Platform
