#include "foundation/utils/system_random.h"

#include <climits>
#include <cstdint>

#include "engine/math/generator_seeds.h"
#include "engine/object/exceptions.h"

namespace VORN::Utils {

namespace {

constexpr int kMBig = INT_MAX;
constexpr int kMSeed = 161803398;

// A seed of the run's seeded stream, not the clock's: a run given a seed repeats its shuffles, which
// the clock made differ from run to run (the dialogue pools' order, the arcade's loot).
int NextSeed() {
    return static_cast<int>(Smeltry::NextGeneratorSeed() & 0x7FFFFFFFu);
}

// The generator's arithmetic wraps around on overflow: large seeds start the table with negative
// entries, and the sequence depends on those differences wrapping exactly.
int WrappingSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(NextSeed()) {}

SystemRandom::SystemRandom(int seed) {
    // Knuth, TAOCP vol. 2, 3.6. The seed's absolute value is used; INT_MIN counts as INT_MAX.
    const int subtraction = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
    int mj = WrappingSub(kMSeed, subtraction);
    seedArray_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        seedArray_[static_cast<std::size_t>(ii)] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += kMBig;
        mj = seedArray_[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int& entry = seedArray_[static_cast<std::size_t>(i)];
            entry = WrappingSub(entry, seedArray_[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (entry < 0) entry += kMBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SystemRandom::InternalSample() {
    int next = inext_;
    int nextp = inextp_;
    if (++next >= 56) next = 1;
    if (++nextp >= 56) nextp = 1;
    int result =
        WrappingSub(seedArray_[static_cast<std::size_t>(next)], seedArray_[static_cast<std::size_t>(nextp)]);
    if (result == kMBig) --result;
    if (result < 0) result += kMBig;
    seedArray_[static_cast<std::size_t>(next)] = result;
    inext_ = next;
    inextp_ = nextp;
    return result;
}

int SystemRandom::Next() {
    return InternalSample();
}

int SystemRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) {
        throw Smeltry::ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    }
    return static_cast<int>(Sample() * maxExclusive);
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) {
        throw Smeltry::ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    const long long range = static_cast<long long>(maxExclusive) - minInclusive;
    if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + minInclusive;
    return static_cast<int>(static_cast<long long>(LargeRangeSample() * static_cast<double>(range)) +
                            minInclusive);
}

double SystemRandom::NextDouble() {
    return Sample();
}

double SystemRandom::LargeRangeSample() {
    // Two samples combined into 32 bits of resolution, for spans wider than int.
    int result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += INT_MAX - 1;
    d /= 2.0 * INT_MAX - 1;
    return d;
}

}  // namespace VORN::Utils
