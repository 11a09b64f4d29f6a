/*
 * Gives each perk a fixed number, with 0 for no perk.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Config {

// Content may store a perk as its number, so renumbering an entry would change what existing
// assets mean.
enum class PerkType : std::int32_t {
    None = 0,
    Apprentice = 1,
    LootScavenger = 2,
    RockSteady = 3,
    AdrenalineShot = 4,
    ExtraMag = 5,
    WeaponExpert = 6,
    DunderkinRun = 7,
    HardMode = 8,
    FinalBullet = 9,
    BigHead = 10,
    InfiniteSecondaryAmmo = 11,
    ProjectileProtection = 12,
    DoubleArcadeTp = 13,
    DunderkinTime = 14,
    TpHunter = 15,
    SmallGuy = 16,
    Silence = 17,
};

}  // namespace Grimhollow::Config
