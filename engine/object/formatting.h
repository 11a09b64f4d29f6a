#pragma once

#include <string>

namespace Smeltry::Formatting {

// Number texts the game shows or writes, spelled the same on every platform and locale.

// The shortest digits that read back to the same float. Plain notation while the decimal point sits
// from 3 places before the first digit to max(digit count, 9) places after it, else "d.dddE+XX":
// 10 → "10", 0.5 → "0.5", 1e10 → "1E+10", -0.001 → "-0.001", 1e-5 → "1E-05". NaN, infinities and
// negative zero read "NaN", "Infinity", "-Infinity" and "-0".
std::string RoundTrip(float value);

}  // namespace Smeltry::Formatting
