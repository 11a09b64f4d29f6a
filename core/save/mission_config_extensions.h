#pragma once

#include "core/config/mission_config.h"

namespace Grimhollow::Utils {

// Personal-best and target-time queries on a mission, read from the save's record of it.
struct MissionConfigExtensions {
    // The saved best final time in seconds; -1 without a record of the mission.
    static float GetUserPersonalBest(const Config::MissionConfig& mission);
    static bool DoesUserHavePersonalBest(const Config::MissionConfig& mission);
    static bool TryGetUserPersonalBest(const Config::MissionConfig& mission, float& best);
    static bool HasUserAchievedMissionTargetTime(const Config::MissionConfig& mission);
    // The time the player should aim for next: the target, then the next better rank's time.
    static float GetTargetTimeForUser(const Config::MissionConfig& mission);
};

}  // namespace Grimhollow::Utils
