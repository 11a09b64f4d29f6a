#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay {

// How the player is carried to a node: at once, behind a short fade to black, or behind the guide
// ball's flight and then the fade.
enum class MoveMode : std::int32_t { Instant = 0, Teleport = 1, FancyTeleport = 2 };

}  // namespace Grimhollow::Gameplay
