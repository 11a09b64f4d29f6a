#pragma once

#include <cstdint>

namespace Grimhollow::Utils {

struct QualityConfig {
    // The headset quality tiers, as flags: configuration that differs per tier holds a mask. In
    // declaration order they match the engine's quality-level indices 0, 1, 2.
    enum class Levels : std::int32_t {
        Quest = 1,
        Quest2 = 2,
        PC = 4,
    };
};

constexpr QualityConfig::Levels operator|(QualityConfig::Levels a, QualityConfig::Levels b) {
    return static_cast<QualityConfig::Levels>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Grimhollow::Utils
