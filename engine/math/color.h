#pragma once

#include <glm/vec4.hpp>

#include "engine/math/color32.h"

namespace Smeltry {

// An RGBA colour with float channels, normally 0 to 1 (values above 1 are allowed, for HDR).
// A plain record: default-constructed it is (0, 0, 0, 0), fully transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }

    // Per channel, t clamped to [0, 1] unless unclamped.
    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Each channel clamped to [0, 1], scaled to 255 and rounded to the nearest byte (a channel
    // exactly half-way, as 0.5 gives 127.5, rounds to even, as the game's engine rounds).
    Color32 ToColor32() const;
    static Color FromColor32(const Color32& c);

    glm::vec4 ToVector4() const { return {r, g, b, a}; }

    // Equal when the two, taken as 4-vectors, are less than 1e-5 apart, so colours that went through
    // float arithmetic still compare equal.
    friend bool operator==(const Color& lhs, const Color& rhs);

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Per channel (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
    friend constexpr Color operator*(float f, const Color& c) { return c * f; }
    friend constexpr Color operator/(const Color& c, float f) { return {c.r / f, c.g / f, c.b / f, c.a / f}; }
};

}  // namespace Smeltry
