#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Smeltry {

// The engine's one random generator, seeded by the runner and by tests. It is xorshift128 written
// out here (not a standard-library distribution), so a seed gives the same sequence on every
// platform and standard library. Main thread only, like the rest of the engine.
class Random {
  public:
    static void InitState(std::uint32_t seed);

    // A float in [min, max], both ends included; the order of min and max does not matter.
    static float Range(float min, float max);
    // An int in [min, max), max excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float value();
    // A point uniformly inside (or on) the unit circle.
    static glm::vec2 insideUnitCircle();
    // A point uniformly inside (or on) the unit sphere.
    static glm::vec3 insideUnitSphere();
    // A direction uniformly distributed over the unit sphere.
    static glm::vec3 onUnitSphere();
    // A uniformly distributed rotation.
    static glm::quat rotation();

    // The next raw 32 bits, for callers that build their own draws.
    static std::uint32_t NextUInt();
};

}  // namespace Smeltry
