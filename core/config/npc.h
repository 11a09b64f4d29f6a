#pragma once

#include <cstdint>

namespace Grimhollow::Config {

// The hub characters who hand out rewards.
enum class Npc : std::int32_t {
    Brackenford = 0,
    Quillmere = 1,
    Veskara = 2,
    Tornwick = 3,
    Dravik = 4,
    None = 5,
};

}  // namespace Grimhollow::Config
