#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Services {

// Raises the save's lifetime counters during play. Stands in for the statistics room's service:
// it registers for the scene broadcasts as that one does and otherwise does nothing yet.
class PlayerStatsTrackingService final : public Smeltry::Object,
                                         public Sockwell::IDependencyInjectionCompleteHandler,
                                         public Sockwell::IDependencyDestructionHandler,
                                         public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(PlayerStatsTrackingService, Smeltry::Object)

  public:
    PlayerStatsTrackingService();

    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
    void HandleSceneInitialized() override {}
};

}  // namespace Grimhollow::Gameplay::Services
