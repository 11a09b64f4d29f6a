#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/config/perk_type.h"

namespace Grimhollow::Platform {

// What the leaderboard layouts read of a loadout.
template <class L>
concept LoadoutView = requires(const L& loadout) {
    { loadout.HasPrimaryWeapon() } -> std::convertible_to<bool>;
    { loadout.HasSecondaryWeapon() } -> std::convertible_to<bool>;
    { loadout.PrimaryWeaponGunId() } -> std::convertible_to<int>;
    { loadout.SecondaryWeaponGunId() } -> std::convertible_to<int>;
    { loadout.Perk1() } -> std::convertible_to<Config::PerkType>;
    { loadout.Perk2() } -> std::convertible_to<Config::PerkType>;
    { *std::begin(loadout.ArcadePerks()) } -> std::convertible_to<Config::PerkType>;
};

// The loadout as a score's extra data. Normal: primary gun, secondary gun, perk 1, perk 2, one byte
// each. Arcade: the two gun bytes, then one byte per arcade perk place in place order. A missing gun
// is 0; an id that does not fit a byte is written as 0 rather than as some other gun.
struct LoadoutExtensions {
    template <LoadoutView L>
    static std::vector<std::uint8_t> AsByteArray(const L& loadout) {
        return {GunByte(loadout.HasPrimaryWeapon(), loadout.PrimaryWeaponGunId()),
                GunByte(loadout.HasSecondaryWeapon(), loadout.SecondaryWeaponGunId()),
                PerkByte(loadout.Perk1()), PerkByte(loadout.Perk2())};
    }

    template <LoadoutView L>
    static std::vector<std::uint8_t> AsArcadeByteArray(const L& loadout) {
        std::vector<std::uint8_t> bytes{
            GunByte(loadout.HasPrimaryWeapon(), loadout.PrimaryWeaponGunId()),
            GunByte(loadout.HasSecondaryWeapon(), loadout.SecondaryWeaponGunId())};
        for (const Config::PerkType perk : loadout.ArcadePerks()) bytes.push_back(PerkByte(perk));
        return bytes;
    }

    static std::uint8_t GunByte(bool hasGun, int gunId) {
        return hasGun && gunId > 0 && gunId <= 0xFF ? static_cast<std::uint8_t>(gunId) : std::uint8_t{0};
    }
    static std::uint8_t PerkByte(Config::PerkType perk) {
        const auto value = static_cast<std::int32_t>(perk);
        return value >= 0 && value <= 0xFF ? static_cast<std::uint8_t>(value) : std::uint8_t{0};
    }
};

}  // namespace Grimhollow::Platform
