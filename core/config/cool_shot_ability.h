/*
 * Defines a flag set with the two operators that combine and test it without casts at the call
 * site.
 */
#pragma once

namespace Grimhollow::Config {

// Special-kill abilities a gun level grants; a set of flags.
enum class CoolShotAbility {
    None = 0,
    DoubleTap = 2,
    HeadHunt = 4,
    Shattered = 8,
    KillingBlow = 16,
    HotFury = 32,
    Shutdown = 64,
    LastHope = 128,
    Execution = 256,
    Vengeance = 512,
};

constexpr CoolShotAbility operator|(CoolShotAbility a, CoolShotAbility b) {
    return static_cast<CoolShotAbility>(static_cast<int>(a) | static_cast<int>(b));
}
// A scoped enum does not convert to bool, so compare the result with None.
constexpr CoolShotAbility operator&(CoolShotAbility a, CoolShotAbility b) {
    return static_cast<CoolShotAbility>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace Grimhollow::Config
