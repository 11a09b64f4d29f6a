/*
 * Turns a float into text by taking its shortest scientific form from std::to_chars, splitting
 * that into bare digits and an exponent, and placing the decimal point itself. NaN, infinities and
 * zeros return early, so the rest handles only finite, nonzero magnitudes.
 */
#include "engine/object/formatting.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Smeltry::Formatting {

std::string RoundTrip(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    char buffer[32];
    // Formats the magnitude only; the sign is added later, which keeps it out of the digits.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    // The scale: the position of the decimal point counted from the front of the digits.
    const int scale = exponent + 1;
    // For 1.25 the digits are "125" and the scale is 1, giving "1.25"; 0.001 has scale -2, so two
    // zeros go between the point and the "1".
    const int digitCount = static_cast<int>(digits.size());
    const int maxDigits = digitCount > 9 ? digitCount : 9;

    std::string out = value < 0.0f ? "-" : "";
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digitCount > 1) out += "." + digits.substr(1);
        const int shown = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        if (shown < 10) out += '0';
        out += std::to_string(shown);
    } else if (scale <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (scale >= digitCount) {
        out += digits + std::string(static_cast<std::size_t>(scale - digitCount), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale)) + "." +
               digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

}  // namespace Smeltry::Formatting
