#pragma once

namespace Grimhollow::Config {

// How an item, slot or mission becomes available to the player.
enum class UnlockStrategy {
    StartsUnlocked = 0,
    UnlockedByTask = 1,
    CustomUnlock = 2,
};

}  // namespace Grimhollow::Config
