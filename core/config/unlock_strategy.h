#pragma once

#include <cstdint>

namespace Grimhollow::Config {

// How an item, slot or mission becomes available to the player.
enum class UnlockStrategy : std::int32_t {
    StartsUnlocked = 0,
    UnlockedByTask = 1,
    CustomUnlock = 2,
};

}  // namespace Grimhollow::Config
