#pragma once

// Haptic effects on the hand controllers belong to the platform layer; the input room names them
// through these.
#include "core/platform/i_vibration_control.h"
#include "core/platform/vibration_config.h"

namespace Grimhollow::Core::Vibration {

using Platform::ControllerVibrationSide;
using Platform::IVibrationControl;
using Platform::VibrationConfig;

}  // namespace Grimhollow::Core::Vibration
