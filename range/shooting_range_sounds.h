#pragma once

#include <cstdint>

// The range's own events in content/Audio/Range.json, for what code posts by itself.
namespace Grimhollow::ShootingRange::RangeSounds {

inline constexpr std::uint32_t PLAY_SFX_RANGE_COURSE_START = 3091397738u;
inline constexpr std::uint32_t PLAY_SFX_RANGE_COURSE_STOP = 835623746u;
inline constexpr std::uint32_t PLAY_SFX_RANGE_GROUND_TARGET_UP = 3102736353u;
inline constexpr std::uint32_t PLAY_SFX_RANGE_GROUND_TARGET_DOWN = 303053250u;
inline constexpr std::uint32_t PLAY_SFX_RANGE_TARGET_DESTROYED = 2467329110u;

}  // namespace Grimhollow::ShootingRange::RangeSounds
