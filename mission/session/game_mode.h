#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay {

// What kind of scene a session serves. Cutscenes and the arcade's between-levels scene run as
// `Hub`; an arcade level is a `Mission` flagged in the current play data. Stored as integers.
enum class GameMode : std::int32_t {
    Mission = 0,
    Hub = 1,
    ShootingRange = 2,
};

}  // namespace Grimhollow::Gameplay
