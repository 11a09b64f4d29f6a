#pragma once

#include <cstdint>

#include "core/config/wise_ids.h"

// The arcade shop's own sounds, as content/Audio/ArcadeShop.json declares them; the shop loads that
// bank for as long as it stands. The scene's choices (a press, a purchase) travel in its fields.
namespace Grimhollow::Arcade::ShopSounds {

inline constexpr std::uint32_t PLAY_SFX_UI_ARCADE_SHOP_APPEAR = 2121714070u;
inline constexpr std::uint32_t PLAY_AMB_ARCADE_SHOP = 3303568596u;
inline constexpr std::uint32_t PLAY_SFX_UI_ARCADE_TIME_POSITIVE = 1924962321u;
inline constexpr std::uint32_t PLAY_SFX_UI_ARCADE_TIME_NEGATIVE = 630080085u;
// A press the shop refuses: an unaffordable offer, a spent reroll, continue with no level chosen.
inline constexpr std::uint32_t PLAY_SFX_UI_REJECT = WiseIds::EVENTS::PLAY_SFX_UI_REJECT;

}  // namespace Grimhollow::Arcade::ShopSounds
