#include "mission/level/sequential_level_controller.h"

#include <utility>

#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "engine/runtime/trellin.h"

namespace Grimhollow::Gameplay {

SequentialLevelController* SequentialLevelController::Create() {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("LevelController");
    Smeltry::Object::DontDestroyOnLoad(object);
    return object->AddComponent<SequentialLevelController>();
}

Smeltry::Task<> SequentialLevelController::Init(Config::MissionConfig* levelConfig,
                                                std::function<void()> cleanupHandler) {
    missionConfig = levelConfig;
    co_await Core::Loading::SceneLoader::UnloadCurrentScene(Core::Loading::Blackscreen::Instance(),
                                                            std::move(cleanupHandler));
}

}  // namespace Grimhollow::Gameplay
