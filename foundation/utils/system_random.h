#pragma once

#include <array>
#include <cstdint>

namespace VORN::Utils {

// A small seedable generator of its own, for callers that bring their own generator instead of the
// engine's shared one (CollectionExtensions::ShuffleCollection). It is Knuth's subtractive generator,
// so a seed draws the same sequence on every platform.
class SystemRandom {
  public:
    // Seeded from the run's stream of generator seeds (NextGeneratorSeed), for draws nobody picks a
    // seed for: a run with a seed still repeats them.
    SystemRandom();
    explicit SystemRandom(int seed);

    // A non-negative int below 2^31 − 1.
    int Next();
    // An int in [0, maxExclusive); 0 when maxExclusive is 0 or 1. A negative bound throws
    // ArgumentOutOfRangeException.
    int Next(int maxExclusive);
    // An int in [minInclusive, maxExclusive); minInclusive when the two are equal. A minimum above
    // the maximum throws ArgumentOutOfRangeException.
    int Next(int minInclusive, int maxExclusive);
    // A double in [0, 1).
    double NextDouble();

  private:
    int InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    double LargeRangeSample();

    std::array<int, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace VORN::Utils
