#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Services {

// Counts the mission's shots and hits. Stands in for the statistics room's service: for now it
// takes part in the session's life and does nothing.
class AccuracyService final : public Smeltry::Object,
                              public Sockwell::IDependencyInjectionCompleteHandler,
                              public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(AccuracyService, Smeltry::Object)

  public:
    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
};

}  // namespace Grimhollow::Gameplay::Services
