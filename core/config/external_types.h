#pragma once

#include <cstdint>

// Enumerations that configuration records hold but that rooms not built yet define (the save
// records). Declared with their fixed underlying type so a record can store, compare and load them
// as integers before their names are known. The platform layer's enumerations come whole.

#include "core/config/npc.h"
#include "core/config/perk_type.h"
#include "core/config/unlock_strategy.h"
#include "core/platform/controller_type.h"

namespace Grimhollow::Save {
enum class OnboardingState : std::int32_t;
}  // namespace Grimhollow::Save
