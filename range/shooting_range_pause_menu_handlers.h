#pragma once

#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::ShootingRange {

// What the pause menu's buttons do on the shooting range. Stands in for the range's handlers: it
// takes part in the session's life and handles nothing yet.
class ShootingRangePauseMenuHandlers final : public Smeltry::Object,
                                             public Sockwell::IDependencyInjectionCompleteHandler,
                                             public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ShootingRangePauseMenuHandlers, Smeltry::Object)

  public:
    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
};

}  // namespace Grimhollow::ShootingRange
