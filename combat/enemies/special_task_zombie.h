#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::Enemies {

class SpecialTaskZombie {
  public:
    enum class TaskZombie : std::int32_t {
        Mother = 0,
        Father = 1,
        Boss = 2,
        Olvessa = 3,
        Harrowby = 4,
        Dravik = 5,
        King = 6,
        King2 = 7,
        King3 = 8,
        King4 = 9,
        King5 = 10,
        King6 = 11,
        King7 = 12,
        King8 = 13,
        King9 = 14,
        King10 = 15,
        Feline1 = 16,
        Feline2 = 17,
        Feline3 = 18,
        Feline4 = 19,
        Feline5 = 20,
        Feline6 = 21,
        Feline7 = 22,
        Feline8 = 23,
        Feline9 = 24,
        Feline10 = 25,
        Feline11 = 26,
        Feline12 = 27,
    };
};

}  // namespace Grimhollow::Gameplay::Enemies
