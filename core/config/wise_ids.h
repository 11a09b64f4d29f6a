#pragma once

#include <cstdint>

// The ids the sound banks give their events, game parameters and states, as the sound tool exports
// them for code (content/Audio holds the banks that declare them). Only the ids code posts by itself
// are listed; designers' choices travel in the records as VellumDropdowns values.
namespace Grimhollow::WiseIds {

namespace EVENTS {
inline constexpr std::uint32_t PLAY_SFX_UI_HIGHLIGHT = 2716433090u;
inline constexpr std::uint32_t PLAY_SFX_UI_REJECT = 1717194126u;
inline constexpr std::uint32_t PLAY_SFX_UI_UPGRADE_COMPLETED = 3200444295u;
inline constexpr std::uint32_t PLAY_SFX_UI_UPGRADE_LOOP = 2470181478u;
inline constexpr std::uint32_t STOP_SFX_UI_UPGRADE_LOOP = 3254207988u;
inline constexpr std::uint32_t PLAY_SFX_UI_ARCADE_TIME_WARNING_5S = 2012414403u;
inline constexpr std::uint32_t SET_ARCADE_TIME_OUT = 3401934591u;
inline constexpr std::uint32_t PLAY_SFX_UI_ARCADE_TIME_OUT = 1600503958u;
inline constexpr std::uint32_t PLAY_IMPACT_PLAYER = 3761473514u;
inline constexpr std::uint32_t PLAY_PLAYER_DEATH = 3354227024u;
inline constexpr std::uint32_t PLAY_IMPACT_PLAYER_DEFLECT = 942255406u;
inline constexpr std::uint32_t CSS_RESET = 3327602264u;
inline constexpr std::uint32_t CSS_ENTRY = 248103163u;
inline constexpr std::uint32_t CSS_ENTRY_ZOMBIE_INTRO = 2625732555u;
inline constexpr std::uint32_t CSS_COMBO = 3168466229u;
inline constexpr std::uint32_t CSS_EXIT_BEGIN = 609038351u;
inline constexpr std::uint32_t CSS_EXIT_FINISH = 2070447661u;
inline constexpr std::uint32_t CSS_BREAK = 2494385054u;
inline constexpr std::uint32_t PLAY_DIA_RADIO_ON = 3870729136u;
inline constexpr std::uint32_t PLAY_DIA_RADIO_OFF = 3917724366u;
inline constexpr std::uint32_t PLAY_SFX_MISSION_COMPLETE = 2748311059u;
inline constexpr std::uint32_t PLAY_SFX_UI_END_LEVEL_SWIPE = 2873150146u;
inline constexpr std::uint32_t PLAY_UI_DUNDERKINPENALTY = 1482970233u;
inline constexpr std::uint32_t PLAY_SFX_UI_CONFIRM = 3926583391u;
inline constexpr std::uint32_t PLAY_SFX_UI_BACK_MENU = 1784586908u;
}  // namespace EVENTS

namespace GAME_PARAMETERS {
inline constexpr std::uint32_t UPGRADE_BAR = 3248804181u;
inline constexpr std::uint32_t VOLUME_MASTER = 3695994288u;
inline constexpr std::uint32_t VOLUME_MUSIC = 2346531308u;
inline constexpr std::uint32_t VOLUME_SFX = 1564184899u;
inline constexpr std::uint32_t VOLUME_VO = 3273357900u;
}  // namespace GAME_PARAMETERS

namespace STATES {
namespace MASTERMIX {
inline constexpr std::uint32_t GROUP = 1607137024u;
namespace STATE {
inline constexpr std::uint32_t SPEAKER = 3206592155u;
inline constexpr std::uint32_t HEADPHONES = 3418225914u;
}  // namespace STATE
}  // namespace MASTERMIX
}  // namespace STATES

namespace SWITCHES {
namespace WEAPON_SOUND {
inline constexpr std::uint32_t GROUP = 117357429u;
namespace SWITCH {
inline constexpr std::uint32_t NULL_VALUE = 784127654u;
}  // namespace SWITCH
}  // namespace WEAPON_SOUND
namespace CSSTRIGGER {
inline constexpr std::uint32_t GROUP = 2627340534u;
namespace SWITCH {
inline constexpr std::uint32_t WEAPON = 3893417221u;
inline constexpr std::uint32_t HEADSHOT = 2632074263u;
inline constexpr std::uint32_t WEAKSPOT = 2446785953u;
inline constexpr std::uint32_t EXPLOSION = 13776098u;
inline constexpr std::uint32_t THROWABLE_SHOOT = 887456771u;
inline constexpr std::uint32_t ZOMBIE = 1721775719u;
inline constexpr std::uint32_t THROWABLE = 1975751515u;
inline constexpr std::uint32_t INTRO = 1125500713u;
}  // namespace SWITCH
}  // namespace CSSTRIGGER
}  // namespace SWITCHES

}  // namespace Grimhollow::WiseIds
