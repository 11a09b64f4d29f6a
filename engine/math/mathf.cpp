#include "engine/math/mathf.h"

#include <climits>

#include "engine/object/time.h"

namespace Smeltry {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A Taylor approximation of exp(-x), accurate for the small steps a frame takes.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;

    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot: arriving ends the motion.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::RoundHalfToEven(float x) {
    if (!std::isfinite(x)) return x;
    const float floor = std::floor(x);
    // Exact for every float: below 2^23 the fraction is representable, above it x is integral.
    const float fraction = x - floor;
    float rounded = floor;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(floor, 2.0f) != 0.0f)) rounded = floor + 1.0f;
    // -0.5 rounds to -0, as the C library's rounding functions do.
    return rounded == 0.0f ? std::copysign(0.0f, x) : rounded;
}

int Mathf::ToIntSaturating(float integral) {
    if (std::isnan(integral)) return 0;
    // 2^31 is exactly representable; INT_MAX is not, so compare against the power of two.
    if (integral >= 2147483648.0f) return INT_MAX;
    if (integral <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(integral);
}

}  // namespace Smeltry
