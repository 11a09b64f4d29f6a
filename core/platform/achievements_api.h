#pragma once

#include <string>

#include "engine/async/task.h"

namespace Grimhollow::Platform {

// The platform side of achievements.
class AchievementsApi_Oculus {
  public:
    static Smeltry::Task<bool> UnlockAchievement(std::string apiName);
};

// The game's door to achievements: true when this request newly unlocked the achievement.
class AchievementsApi {
  public:
    static Smeltry::Task<bool> UnlockAchievement(std::string apiName);
};

class AchievementsApi_Fake {
  public:
    void UnlockAchievement(const std::string&) {}
};

}  // namespace Grimhollow::Platform
