/*
 * Builds clock texts by joining entries of digit tables, which are filled on first use and then
 * shared for the life of the process. FormatTime cuts a time into minutes, seconds and
 * milliseconds, rounding down, and uses the three numbers as table indexes; the millisecond
 * variant converts its input and takes the same path.
 */
#include "foundation/game_utils/time_format_tool.h"

#include <cmath>

namespace Grimhollow::Utils {

namespace {
// Pads with leading zeros up to `width` and never shortens: 7 is "007" at width 3 and "7" at width
// 1.
template <std::size_t N>
std::array<std::string, N> Numbers(int width) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        std::string text = std::to_string(i);
        if (static_cast<int>(text.size()) < width)
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
        out[i] = std::move(text);
    }
    return out;
}
}  // namespace

const std::array<std::string, 100>& BakedStrings::Format00Strings() {
    static const auto strings = Numbers<100>(2);
    return strings;
}
const std::array<std::string, 1000>& BakedStrings::Format000Strings() {
    static const auto strings = Numbers<1000>(3);
    return strings;
}
const std::array<std::string, 1000>& BakedStrings::OneThousandNumberStrings() {
    static const auto strings = Numbers<1000>(1);
    return strings;
}

std::string TimeFormatTool::FormatTime(float seconds) {
    // Written as a negation so that NaN, for which every comparison is false, also leaves here
    // before the casts to an unsigned type.
    if (!(seconds > 0.0f)) return "0:00.000";
    // For 3725.5 the parts are 62 minutes, 5 seconds and 500 milliseconds, giving "62:05.500".
    const auto minutes = static_cast<std::size_t>(std::floor(std::fmod(seconds / 60.0f, 100.0f)));
    const auto wholeSeconds = static_cast<std::size_t>(std::floor(std::fmod(seconds, 60.0f)));
    const auto millis = static_cast<std::size_t>((seconds - std::floor(seconds)) * 1000.0f);
    std::string out;
    out.reserve(9);
    out += BakedStrings::Format00Strings()[minutes % 100];
    out += ':';
    out += BakedStrings::Format00Strings()[wholeSeconds % 60];
    out += '.';
    out += BakedStrings::Format000Strings()[millis % 1000];
    return out;
}

std::string TimeFormatTool::FormatTimeFromMilliseconds(std::int64_t milliseconds) {
    return FormatTime(static_cast<float>(milliseconds) / 1000.0f);
}

}  // namespace Grimhollow::Utils
