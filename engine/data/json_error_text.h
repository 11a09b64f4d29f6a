#pragma once

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace Smeltry::detail {

// A text with every byte outside printable ASCII written as \xNN (and a backslash as \\), so bytes
// quoted from a bad file cannot reach a terminal as control sequences or broken characters.
inline std::string EscapeUnprintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}

// The parser's message about a JSON text it refused; it quotes what it last read of the text.
inline std::string JsonErrorText(const std::exception& error) {
    return EscapeUnprintable(error.what());
}

// A parser reads a whole number too large for 64 bits as a floating-point number: such a value in
// an integer field is out of range, not of the wrong kind.
inline bool IsWholeNumberBeyondIntegers(double value) {
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) >= 9223372036854775808.0;
}

}  // namespace Smeltry::detail
