#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Services {

// Suggests a better gun after a run that looked like the player needed one.
// Stands in for the coaching room's service, which listens to the mission's end: for now it takes
// part in the session's life and does nothing.
class GunNoobDetectionService final : public Smeltry::Object,
                                      public Sockwell::IDependencyInjectionCompleteHandler,
                                      public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(GunNoobDetectionService, Smeltry::Object)

  public:
    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
};

}  // namespace Grimhollow::Gameplay::Services
