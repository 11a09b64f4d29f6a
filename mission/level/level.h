#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/config/mission_config.h"
#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "engine/async/shared_task.h"
#include "engine/runtime/exceptions.h"
#include "foundation/game_utils/quality_utils.h"

namespace Grimhollow::Gameplay {

// The way into a mission. Stands in for the level controller: it loads the mission's first phase
// behind the black screen and builds no session.
class Level {
  public:
    static Smeltry::SharedTask<> SequentialLoadAsync(Config::MissionConfig* levelConfig,
                                                     std::function<void()> cleanupHandler) {
        if (levelConfig == nullptr) throw Smeltry::ArgumentNullException("levelConfig");
        const auto& phases = levelConfig->GetPhasesByQuality(Utils::QualityUtils::GetActiveQualityLevel());
        if (phases.empty()) throw Smeltry::InvalidOperationException("The mission has no phases");
        Core::Loading::SceneLoader loader;
        loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
        loader.SceneCleanupHandler = std::move(cleanupHandler);
        return loader.Load(phases.front());
    }
    // Where a mission's sound bank, named by the mission, lives in the content.
    static std::string AudioBankPath(const std::string& bankName) { return "Audio/" + bankName + ".json"; }
};

}  // namespace Grimhollow::Gameplay
