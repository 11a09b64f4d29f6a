#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay {

// Why a mission ended; stored as its number.
enum class EndMissionReason : std::int32_t { Completed = 0, Died = 1, Practice = 2, TimeOut = 3 };

}  // namespace Grimhollow::Gameplay
