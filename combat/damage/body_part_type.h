#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::Damage {

// Keys a zombie's body parts and health pools. Stored as integers.
enum class BodyPartType : std::int32_t {
    Head = 0,
    Torso = 1,
    RightArm = 2,
    LeftArm = 3,
    RightLeg = 4,
    LeftLeg = 5,
    WeakPoint = 6,
};

}  // namespace Grimhollow::Gameplay::Damage
