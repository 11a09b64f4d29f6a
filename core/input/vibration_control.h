#pragma once

#include <cstdint>

namespace Grimhollow::Core::Vibration {

// Which controllers an effect plays on, read as bits.
enum class ControllerVibrationSide : std::uint8_t { Right = 1, Left = 2, Both = 3 };

class VibrationConfig;

// Plays haptic effects on the hand controllers of one input player.
class IVibrationControl {
  public:
    virtual ~IVibrationControl() = default;
    virtual void Vibrate(ControllerVibrationSide side, const VibrationConfig& config) = 0;
    virtual void StopVibration(ControllerVibrationSide side) = 0;
};

}  // namespace Grimhollow::Core::Vibration
