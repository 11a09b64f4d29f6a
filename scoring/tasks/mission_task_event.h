#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay::MissionTasks {

// What the mission's task trackers are told about; each event may carry a boxed argument.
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

}  // namespace Grimhollow::Gameplay::MissionTasks
