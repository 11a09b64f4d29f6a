#pragma once

#include <cstdint>

namespace Grimhollow::Platform {

// The hand controller model the player holds. Stored as an integer by configuration records.
enum class ControllerType : std::int32_t {
    Unknown = 0,
    OculusTouch = 1,
    HtcVive = 2,
    HtcViveCosmos = 3,
    ValveIndex = 4,
    HpReverbG2 = 5,
    MicrosoftMotionControlller = 6,
    NotApplicable = 255,
};

enum class HandType : std::int32_t { Left = 0, Right = 1 };

// The enumerator's name, for log texts; "Unknown" for values outside the enumeration.
const char* ControllerTypeName(ControllerType type) noexcept;

}  // namespace Grimhollow::Platform
