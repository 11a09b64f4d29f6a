#pragma once

#include <functional>

#include "core/config/mission_config.h"
#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Grimhollow::Gameplay {

// Runs one mission from the scene it leaves to the end of its session. For now it only leaves the
// current scene behind the black screen for the mission it was given.
class SequentialLevelController : public Smeltry::Cogwork {
    SMELTRY_TYPE(SequentialLevelController, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SequentialLevelController>&) {}

    // A new "LevelController" object that survives scene changes, with the controller on it.
    static SequentialLevelController* Create();
    Smeltry::Task<> Init(Config::MissionConfig* levelConfig, std::function<void()> cleanupHandler);

    Config::MissionConfig* MissionConfig() const { return missionConfig.Get(); }

  private:
    Smeltry::Ref<Config::MissionConfig> missionConfig;
};

}  // namespace Grimhollow::Gameplay
