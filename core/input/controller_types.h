#pragma once

#include <string>

#include "core/config/external_types.h"

// The controller models by value, usable before and after the platform layer names them.
namespace Grimhollow::Core::Input::ControllerTypes {

using Platform::ControllerType;

inline constexpr ControllerType Unknown = static_cast<ControllerType>(0);
inline constexpr ControllerType OculusTouch = static_cast<ControllerType>(1);
inline constexpr ControllerType HtcVive = static_cast<ControllerType>(2);
inline constexpr ControllerType HtcViveCosmos = static_cast<ControllerType>(3);
inline constexpr ControllerType ValveIndex = static_cast<ControllerType>(4);
inline constexpr ControllerType HpReverbG2 = static_cast<ControllerType>(5);
inline constexpr ControllerType MicrosoftMotionControlller = static_cast<ControllerType>(6);
inline constexpr ControllerType NotApplicable = static_cast<ControllerType>(255);

// The model's name for logs; the number for a value without one.
std::string Name(ControllerType type);

}  // namespace Grimhollow::Core::Input::ControllerTypes
