/*
 * Turns a haptic curve into intensity bytes and keeps one buffer per sample rate, so the curve is
 * sampled only on the first request for a rate.
 */
#include "core/platform/vibration_config.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Grimhollow::Platform {

namespace {

// Longer than any device plays; a curve authored past it is a mistake, not a request for gigabytes.
constexpr float kMaxSamples = 1 << 20;

}  // namespace

const std::vector<std::uint8_t>& VibrationConfig::GetHapticBuffer(std::uint32_t hz) {
    if (const auto it = hapticBuffers.find(hz); it != hapticBuffers.end()) return it->second;
    std::vector<std::uint8_t> buffer;
    if (haptic.length() > 0) {
        const float lastKeyTime = haptic[haptic.length() - 1].time;
        const float x = lastKeyTime * static_cast<float>(hz);
        const float rounded = Smeltry::Mathf::RoundHalfToEven(x);
        // A zero, non-finite or overlong length leaves the buffer empty, and that empty result is
        // cached too. The test must precede the cast, since converting an out-of-range float to an
        // integer is undefined.
        if (std::isfinite(rounded) && rounded > 0.0f && rounded <= kMaxSamples) {
            const auto length = static_cast<std::size_t>(rounded);
            buffer.resize(length);
            for (std::size_t i = 0; i < length; ++i) {
                // With a last key at 0.5 and 320 Hz, x is 160, so byte 80 takes the curve at 0.5.
                const float sample = haptic.Evaluate(static_cast<float>(i) / x) * 255.0f;
                buffer[i] = static_cast<std::uint8_t>(
                    Smeltry::Mathf::RoundToIntHalfToEven(Smeltry::Mathf::Clamp(sample, 0.0f, 255.0f)));
            }
        }
    }
    return hapticBuffers.emplace(hz, std::move(buffer)).first->second;
}

}  // namespace Grimhollow::Platform
