#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::Enemies {

// A zombie's class. Stored as integers.
enum class ZombieType : std::int32_t {
    Normal = 0,
    Tough = 1,
    Feral = 2,
    Buffer = 3,
    Screamer = 4,
    WeakSpot = 5,
    Crawling = 6,
    Dunderkin = 7,
    Unique = 8,
    Cinematic = 9,
    Boss = 10,
};

}  // namespace Grimhollow::Gameplay::Enemies
