#pragma once

#include <cmath>
#include <limits>

namespace Smeltry {

// Scalar helpers with the meanings the game's authored data and scripts assume: float32 throughout,
// angles in degrees, clamped interpolation unless the name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), the tolerance floor the game's comparisons expect.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Trigonometry and powers are evaluated in double and rounded once to float, so a result is the
    // float nearest the true value and does not depend on the C library's float variants.
    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The clamped fraction of `value` between a and b; 0 for an empty range rather than a NaN.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle, for angles in degrees.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // The shortest signed difference from `current` to `target` in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // Critically damped spring towards `target` (Game Programming Gems 4, 1.10). `velocity` carries
    // the spring's state between calls. The short forms step by Time::deltaTime().
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Hermite interpolation between from and to, with t clamped.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // t wrapped into [0, length]; negative t wraps from the top, unlike fmod.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // 1 for zero and positive values, -1 for negative ones: games treat 0 as facing forward.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Equal within a tolerance relative to the larger magnitude, with a tiny floor near zero.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Rounding is spelled out by name because the game needs both rules: half to even (banker's
    // rounding) and half away from zero (what most people expect).
    static float RoundHalfToEven(float x);
    static float RoundHalfAwayFromZero(float x) { return std::round(x); }
    // Integer results saturate at the ends of int's range; NaN gives 0.
    static int RoundToIntHalfToEven(float x) { return ToIntSaturating(RoundHalfToEven(x)); }
    static int RoundToIntHalfAwayFromZero(float x) { return ToIntSaturating(RoundHalfAwayFromZero(x)); }
    static int FloorToInt(float x) { return ToIntSaturating(std::floor(x)); }
    static int CeilToInt(float x) { return ToIntSaturating(std::ceil(x)); }

  private:
    static int ToIntSaturating(float integral);
};

}  // namespace Smeltry
