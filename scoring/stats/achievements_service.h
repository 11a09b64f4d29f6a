#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Services::Achievements {

// Decides when the platform's achievements are earned. Stands in for the achievements room's
// service: for now it takes part in the session's life and unlocks nothing.
class AchievementsService final : public Smeltry::Object,
                                  public Sockwell::IDependencyInjectionCompleteHandler,
                                  public Sockwell::IDependencyDestructionHandler,
                                  public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(AchievementsService, Smeltry::Object)

  public:
    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
    void HandleSceneInitialized() override {}

    void PostCutsceneAchievement() {}
};

}  // namespace Grimhollow::Gameplay::Services::Achievements
