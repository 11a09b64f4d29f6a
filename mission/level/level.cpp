/*
 * Starts a mission by making a fresh SequentialLevelController and running its Init with the given
 * mission and clean-up handler. Start takes its arguments by value, so the coroutine holds its own
 * copies while it is suspended.
 */
#include "mission/level/level.h"

#include <utility>

#include "engine/runtime/ref.h"
#include "mission/level/sequential_level_controller.h"

namespace Grimhollow::Gameplay {

namespace {

Smeltry::Task<> Start(Smeltry::Ref<SequentialLevelController> controller,
                      Smeltry::Ref<Config::MissionConfig> mission, std::function<void()> cleanupHandler) {
    co_await controller->Init(mission.Get(), std::move(cleanupHandler));
}

}  // namespace

Smeltry::Task<> Level::SequentialLoadAsync(Config::MissionConfig* levelConfig,
                                           std::function<void()> cleanupHandler) {
    return Start(SequentialLevelController::Create(), levelConfig, std::move(cleanupHandler));
}

}  // namespace Grimhollow::Gameplay
