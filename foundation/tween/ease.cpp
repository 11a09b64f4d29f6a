/*
 * Computes the easing curves as pure functions of k, with no shared state, plus a way to chain
 * them. The in-out forms double k and join two half-size curves at k = 0.5. Input is not clamped
 * in general; only the exponential and elastic curves test for an end, where their formula would
 * miss the exact value.
 */
#include "foundation/tween/ease.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace VORN::Tween::Easings {

namespace {

using Smeltry::Mathf;

constexpr float kPi = Mathf::PI;
// ln 2 × 10, so that exp(x · kLn2Times10) is 2^(10x).
constexpr float kLn2Times10 = 6.931472f;
// Each overshoot constant is paired with itself plus one, so that the cubic gives 2.70158 -
// 1.70158 = 1 at k = 1. Change both together.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
// The in-out overshoot is 1.525², 2.325625 (not Penner's 1.70158 × 1.525).
constexpr float kBackInOutOvershoot = 2.325625f;
constexpr float kBackInOutOvershootPlusOne = 3.325625f;

}  // namespace

float Ease::Linear::None(float k) {
    return k;
}

float Ease::Quad::In(float k) {
    return k * k;
}
float Ease::Quad::Out(float k) {
    return k * (2.0f - k);
}
float Ease::Quad::InOut(float k) {
    const float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m;
    // For k = 0.75, m is 1.5 and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875, the mirror of
    // 0.125 at k = 0.25.
    return -0.5f * ((m - 1.0f) * (m - 3.0f) - 1.0f);
}

float Ease::Cubic::In(float k) {
    return k * k * k;
}
float Ease::Cubic::Out(float k) {
    // Shifts k to run from -1 to 0, which turns the In curve around: 0.5 gives -0.125 + 1 = 0.875.
    const float j = k - 1.0f;
    return j * j * j + 1.0f;
}
float Ease::Cubic::InOut(float k) {
    const float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m * m;
    const float j = m - 2.0f;
    return 0.5f * (j * j * j + 2.0f);
}

float Ease::Quart::In(float k) {
    return k * k * k * k;
}

float Ease::Sine::In(float k) {
    return 1.0f - Mathf::Cos(k * kPi / 2.0f);
}
float Ease::Sine::Out(float k) {
    return Mathf::Sin(k * kPi / 2.0f);
}
float Ease::Sine::InOut(float k) {
    return -0.5f * (Mathf::Cos(kPi * k) - 1.0f);
}

float Ease::Expo::In(float k) {
    // The formula alone would give 2^-10, about 0.001, at k = 0.
    if (k <= 0.0f) return 0.0f;
    return Mathf::Exp((k - 1.0f) * kLn2Times10);
}
float Ease::Expo::Out(float k) {
    // Without this the curve would stop at 1 - 2^-10, about 0.999.
    if (k >= 1.0f) return 1.0f;
    return 1.0f - Mathf::Exp(k * -kLn2Times10);
}

float Ease::Circ::In(float k) {
    // Needs k between -1 and 1; beyond that the root is of a negative number and yields NaN. This
    // matters when an overshooting curve comes before it in Combine.
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Ease::Circ::Out(float k) {
    const float j = k - 1.0f;
    return std::sqrt(1.0f - j * j);
}
float Ease::Circ::InOut(float k) {
    const float m = k * 2.0f;
    if (m < 1.0f) return -0.5f * (std::sqrt(1.0f - m * m) - 1.0f);
    const float j = m - 2.0f;
    return 0.5f * (std::sqrt(1.0f - j * j) + 1.0f);
}

float Ease::Back::In(float k) {
    // Negative until k reaches about 0.63: at 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088.
    return k * k * (kBackOvershootPlusOne * k - kBackOvershoot);
}
float Ease::Back::Out(float k) {
    const float j = k - 1.0f;
    return j * j * (kBackOvershootPlusOne * j + kBackOvershoot) + 1.0f;
}
float Ease::Back::InOut(float k) {
    const float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * (m * m * (kBackInOutOvershootPlusOne * m - kBackInOutOvershoot));
    const float j = m - 2.0f;
    return 0.5f * (j * j * (kBackInOutOvershootPlusOne * j + kBackInOutOvershoot) + 2.0f);
}

float Ease::Elastic::Out(float k) {
    if (k <= 0.0f) return 0.0f;
    // At k = 1 the formula would still be about 0.001 too high.
    if (k >= 1.0f) return 1.0f;
    // Amplitude 1, period 0.4.
    return Mathf::Exp(k * -kLn2Times10) * Mathf::Sin((k - 0.1f) * (2.0f * kPi) / 0.4f) + 1.0f;
}

float Ease::Bounce::Out(float k) {
    // Four arcs with breakpoints at 1/2.75, 2/2.75 and 2.5/2.75.
    if (k < 0.36363637f) return 7.5625f * k * k;
    // Each later arc is the same parabola centred on its own low point, with that point raised to
    // 0.75, 0.9375 and 0.984375, so the gap to 1 shrinks by four each time.
    if (k < 0.72727275f) {
        const float j = k - 0.54545456f;
        return 7.5625f * j * j + 0.75f;
    }
    if (k < 0.90909094f) {
        const float j = k - 0.8181818f;
        return 7.5625f * j * j + 0.9375f;
    }
    const float j = k - 0.95454544f;
    return 7.5625f * j * j + 0.984375f;
}

float Ease::PingPong::Linear(float k) {
    return 1.0f - std::fabs(2.0f * k - 1.0f);
}
float Ease::PingPong::Parabola(float k) {
    const float j = 2.0f * k - 1.0f;
    return 1.0f - j * j;
}
float Ease::PingPong::Sine(float k) {
    // The added kPi starts the cosine at -1, so the pulse begins at 0.
    return (Mathf::Cos(2.0f * kPi * k + kPi) + 1.0f) * 0.5f;
}

EasingFunction Ease::Combine(std::vector<EasingFunction> easings) {
    // Returns the plain curve, so no closure is built for an empty list.
    if (easings.empty()) return Linear::None;
    return [easings = std::move(easings)](float k) {
        // k carries the running value from one easing to the next. An empty function in the list
        // would throw here, when the curve is evaluated, not when it is combined.
        for (const EasingFunction& easing : easings) k = easing(k);
        return k;
    };
}

}  // namespace VORN::Tween::Easings
