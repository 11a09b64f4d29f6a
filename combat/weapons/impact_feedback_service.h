#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Weapons {

// The feedback of the player's hits. Stands in for the weapons room's service: it registers for the
// scene broadcasts as that one does and otherwise does nothing yet.
class ImpactFeedbackService final : public Smeltry::Object,
                                    public Sockwell::IDependencyInjectionCompleteHandler,
                                    public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ImpactFeedbackService, Smeltry::Object)

  public:
    ImpactFeedbackService();

    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}
};

}  // namespace Grimhollow::Gameplay::Weapons
