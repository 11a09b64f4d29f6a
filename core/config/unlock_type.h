#pragma once

namespace Grimhollow::Config {

// What an unlockable reward gives.
enum class UnlockType {
    Mission = 0,
    Gun = 1,
    Perk = 2,
    ToiletPaper = 3,
    ShootingRange = 4,
    PerkSlot = 5,
    GunSkin = 6,
    ExUpgrades = 7,
    Nothing = 8,
    ZombieHands = 9,
};

}  // namespace Grimhollow::Config
