#include "engine/math/random.h"

#include <cmath>

#include "engine/math/generator_seeds.h"
#include "engine/math/mathf.h"

namespace Smeltry {

namespace {

struct Xorshift128 {
    std::uint32_t x, y, z, w;
};

// Expands a seed into the four words through SplitMix64 (Steele, Lea and Flood), so that nearby
// seeds (0, 1, 2, ...) start far apart instead of giving correlated first draws.
Xorshift128 Seeded(std::uint32_t seed) {
    std::uint64_t z = seed;
    auto next = [&z] {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t r = z;
        r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
        r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
        return r ^ (r >> 31);
    };
    const std::uint64_t a = next();
    const std::uint64_t b = next();
    Xorshift128 s{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                  static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // xorshift never leaves the all-zero state.
    if ((s.x | s.y | s.z | s.w) == 0u) s.x = 1u;
    return s;
}

Xorshift128& State() {
    static Xorshift128 state = Seeded(0);
    return state;
}

// The generator seeds' stream: the run's seed, set apart from the shared sequence's.
constexpr std::uint32_t kGeneratorSeedsApart = 0x5EED5EEDu;

Xorshift128& SeedsState() {
    static Xorshift128 state = Seeded(kGeneratorSeedsApart);
    return state;
}

// Marsaglia, "Xorshift RNGs" (2003), the xor128 generator.
std::uint32_t Next(Xorshift128& s) {
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

void Random::InitState(std::uint32_t seed) {
    State() = Seeded(seed);
    SeedsState() = Seeded(seed ^ kGeneratorSeedsApart);
}

std::uint32_t NextGeneratorSeed() {
    return Next(SeedsState());
}

std::uint32_t Random::NextUInt() {
    return Next(State());
}

float Random::value() {
    // 24 bits, the precision of a float's significand, over 2^24 - 1 so that 1 itself is reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    // This form gives exactly min at t = 0 and exactly max at t = 1.
    const float result = t * max + (1.0f - t) * min;
    const float lo = Mathf::Min(min, max);
    const float hi = Mathf::Max(min, max);
    return Mathf::Clamp(result, lo, hi);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-shift with rejection: uniform over the span, with no modulo bias.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

glm::vec2 Random::insideUnitCircle() {
    // The square root of the radius fraction makes equal areas equally likely.
    const float angle = value() * kTwoPi;
    const float radius = std::sqrt(value());
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

glm::vec3 Random::onUnitSphere() {
    // Archimedes: the height along an axis of a uniform point on the sphere is itself uniform.
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * kTwoPi;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * Mathf::Cos(angle), ring * Mathf::Sin(angle), z};
}

glm::vec3 Random::insideUnitSphere() {
    // The cube root of the radius fraction makes equal volumes equally likely.
    const glm::vec3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

glm::quat Random::rotation() {
    // Shoemake, "Uniform random rotations" (Graphics Gems III).
    const float u1 = value();
    const float a = value() * kTwoPi;
    const float b = value() * kTwoPi;
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    glm::quat q(s2 * Mathf::Cos(b), s1 * Mathf::Sin(a), s1 * Mathf::Cos(a), s2 * Mathf::Sin(b));
    return glm::normalize(q);
}

}  // namespace Smeltry
