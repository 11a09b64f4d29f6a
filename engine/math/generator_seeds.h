#pragma once

#include <cstdint>

namespace Smeltry {

// Seeds for generators that callers keep of their own (a shuffle's, a pool's): drawn from a stream
// of their own that `Random::InitState` starts from the run's seed, so a run with a seed repeats
// every draw, while the shared `Random` sequence stays what it would be without them.
std::uint32_t NextGeneratorSeed();

}  // namespace Smeltry
