#pragma once

#include <cstdint>

namespace Smeltry {

// The engine's one random generator, seeded by the runner and by tests.
class Random {
public:
    static void InitState(std::uint32_t seed);
};

}  // namespace Smeltry
