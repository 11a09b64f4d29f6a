#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Platform {

// One haptic effect: an impulse, or the curve played as a sample buffer where the device takes
// buffers and the effect prefers it.
class VibrationConfig {
    SMELTRY_TYPE(VibrationConfig, void)

  public:
    static void Describe(Smeltry::TypeBuilder<VibrationConfig>& t) {
        t.Field("strength", &VibrationConfig::strength);
        t.Field("duration", &VibrationConfig::duration);
        t.Field("preferUsingHaptic", &VibrationConfig::preferUsingHaptic);
        t.Field("haptic", &VibrationConfig::haptic);
    }

    VibrationConfig() = default;
    VibrationConfig(float strength, float duration, bool preferUsingHaptic = false,
                    Smeltry::AnimationCurve haptic = {})
        : strength(strength),
          duration(duration),
          preferUsingHaptic(preferUsingHaptic),
          haptic(std::move(haptic)) {}

    float Strength() const { return strength; }
    float Duration() const { return duration; }
    bool PreferUsingHaptic() const { return preferUsingHaptic; }
    const Smeltry::AnimationCurve& Haptic() const { return haptic; }

    // The curve as intensity bytes at `hz` samples a second, built once per rate. The buffer lasts
    // as long as the curve's last key and covers the curve's times 0 to 1 over that span.
    const std::vector<std::uint8_t>& GetHapticBuffer(std::uint32_t hz);

  private:
    float strength = 0.0f;
    float duration = 0.0f;
    bool preferUsingHaptic = false;
    Smeltry::AnimationCurve haptic;
    std::map<std::uint32_t, std::vector<std::uint8_t>> hapticBuffers;
};

}  // namespace Grimhollow::Platform
