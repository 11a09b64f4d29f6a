/*
 * Declares the interface for starting and stopping vibration on one or both controllers, with
 * sides combined as bits.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Platform {

class VibrationConfig;

// Which controllers an effect plays on, as bits.
enum class ControllerVibrationSide : std::uint8_t { Right = 1, Left = 2, Both = 3 };

// One shared bit is enough: Left against Both is 2 & 3 = 2, so true, while Left against Right is 2
// & 1 = 0.
constexpr bool HasSide(ControllerVibrationSide side, ControllerVibrationSide wanted) {
    return (static_cast<std::uint8_t>(side) & static_cast<std::uint8_t>(wanted)) != 0;
}

class IVibrationControl {
  public:
    virtual ~IVibrationControl() = default;
    virtual void Vibrate(ControllerVibrationSide side, VibrationConfig& config) = 0;
    virtual void StopVibration(ControllerVibrationSide side) = 0;
};

}  // namespace Grimhollow::Platform
