#pragma once

#include <cstdint>

namespace Smeltry {

// A colour as four bytes, 0 to 255 per channel: the packed form of textures and vertex colours.
// Convert with Color::ToColor32 and Color::FromColor32.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Smeltry
