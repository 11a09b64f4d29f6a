#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Grimhollow::Utils {

// Digit texts made once, so clocks build their texts without formatting numbers every frame.
struct BakedStrings {
    static const std::array<std::string, 100>& Format00Strings();            // "00" to "99"
    static const std::array<std::string, 1000>& Format000Strings();          // "000" to "999"
    static const std::array<std::string, 1000>& OneThousandNumberStrings();  // "0" to "999"
};

struct TimeFormatTool {
    // "mm:ss.fff" with minutes modulo 100; "0:00.000" for zero or less. 65.25 gives "01:05.250".
    static std::string FormatTime(float seconds);
    // Leaderboard scores are times in milliseconds.
    static std::string FormatTimeFromMilliseconds(std::int64_t milliseconds);
};

}  // namespace Grimhollow::Utils
