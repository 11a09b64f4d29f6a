/*
 * Blends colours, converts them to and from bytes, and compares them with a tolerance, treating
 * alpha like the other channels.
 */
#include "engine/math/color.h"

#include "engine/math/mathf.h"

namespace Smeltry {

namespace {

// Clamping comes first, because a value outside 0 to 255 would wrap when cast to a byte.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToIntHalfToEven(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    // t outside 0 to 1 extrapolates: from 0 to 0.5 with t = 2 gives 1.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromColor32(const Color32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

bool operator==(const Color& lhs, const Color& rhs) {
    const Color d = lhs - rhs;
    // The squared distance is compared with the square of 1e-5, which saves a square root.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}

}  // namespace Smeltry
