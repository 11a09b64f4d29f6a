#pragma once

#include <cstdint>

// Enumerations that configuration records of this folder hold but that other rooms define (gun and
// perk configuration, the platform layer, the save records). Declared with their fixed underlying
// type so a record can store, compare and load them as integers before their names are known.

namespace Grimhollow::Config {
enum class PerkType : std::int32_t;
enum class Npc : std::int32_t;
enum class UnlockStrategy : std::int32_t;
}  // namespace Grimhollow::Config

namespace Grimhollow::Platform {
enum class ControllerType : std::int32_t;
enum class HandType : std::int32_t;
}  // namespace Grimhollow::Platform

namespace Grimhollow::Save {
enum class OnboardingState : std::int32_t;
}  // namespace Grimhollow::Save
