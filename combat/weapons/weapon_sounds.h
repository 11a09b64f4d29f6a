#pragma once

#include <cstdint>

// The sound ids the guns and bullets post by themselves, as the sound banks declare them.
namespace Grimhollow::Gameplay::Weapons::WeaponSounds {

inline constexpr std::uint32_t PLAY_WEAPON_SHOOT = 2045397714u;
inline constexpr std::uint32_t PLAY_WEAPON_SHOOT_NO_AMMO = 769182317u;
inline constexpr std::uint32_t PLAY_WEAPON_EJECT_MAG = 3588672004u;
inline constexpr std::uint32_t PLAY_WEAPON_INSERT_MAG = 449735170u;
inline constexpr std::uint32_t PLAY_IMPACT_BULLET = 2742129879u;
inline constexpr std::uint32_t PLAY_WEAPON_RELOAD_FULL = 115130550u;
inline constexpr std::uint32_t PLAY_SFX_UI_PLR_WPN_GRAB = 3281468428u;
inline constexpr std::uint32_t PLAY_SFX_UI_PLR_WPN_RELEASE = 640779149u;
inline constexpr std::uint32_t PLAY_SFX_UI_PLR_HAND_STABLE_GRAB = 2615465254u;
inline constexpr std::uint32_t PLAY_SFX_UI_PLR_HAND_STABLE_RELEASE = 3626704247u;
inline constexpr std::uint32_t AMMO_COUNT = 4264596351u;

}  // namespace Grimhollow::Gameplay::Weapons::WeaponSounds
