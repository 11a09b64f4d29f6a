#pragma once

#include <cstdint>

namespace Grimhollow::Config {

// The beginner hints a mission shows, as flags.
enum class NoobFlags : std::int32_t {
    None = 0,
    Apprentice = 1,
    Upgrade = 2,
    Adrenaline = 4,
    Wheels = 8,
};

constexpr NoobFlags operator|(NoobFlags a, NoobFlags b) {
    return static_cast<NoobFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace Grimhollow::Config
