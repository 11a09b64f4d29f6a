#pragma once

#include <functional>

#include "core/config/mission_config.h"
#include "engine/async/task.h"

namespace Grimhollow::Gameplay {

// The change of scene into a mission.
class Level {
  public:
    static Smeltry::Task<> SequentialLoadAsync(Config::MissionConfig* levelConfig,
                                               std::function<void()> cleanupHandler = {});
};

}  // namespace Grimhollow::Gameplay
