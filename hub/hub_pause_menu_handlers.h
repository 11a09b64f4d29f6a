#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Hub {

// What the pause menu offers in the hub: quit, replay the tutorial and the tournament, and no way
// out into a mission or back to the hub. Quitting saves first: nothing else saves between the hub's
// last change and the end of the process.
class HubPauseMenuHandlers final : public Smeltry::Object,
                                   public Sockwell::IDependencyInjectionCompleteHandler,
                                   public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(HubPauseMenuHandlers, Smeltry::Object)

  public:
    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    void HandleQuit();

  private:
    Smeltry::Subscriptions menuSubscriptions;
};

}  // namespace Grimhollow::Hub
