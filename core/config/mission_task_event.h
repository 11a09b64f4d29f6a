#pragma once

#include <cstdint>
#include <variant>

#include "combat/enemies/special_task_zombie.h"
#include "core/save/collection_item.h"

namespace Grimhollow::Gameplay::MissionTasks {

// What the mission's task trackers are told about.
enum class MissionTaskEvent : std::int32_t {
    Headshot = 0,
    LootCollected = 1,
    SecretItemFound = 2,
    CloseCall = 3,
    KillTaskZombie = 4,
    CSS = 5,
    Miss = 6,
    GunFired = 7,
    LootCombo = 8,
};

using TaskZombie = Enemies::SpecialTaskZombie::TaskZombie;

// An event's argument, carried by value: nothing, a number (an amount, a combo, a chain index, a gun
// id), a collectible or a story zombie. Trackers look at the kind before they read it.
using MissionTaskEventArgs = std::variant<std::monostate, std::int32_t, Save::CollectionItem, TaskZombie>;

}  // namespace Grimhollow::Gameplay::MissionTasks
