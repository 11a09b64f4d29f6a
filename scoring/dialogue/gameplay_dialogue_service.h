#pragma once

#include <vector>

#include "core/config/dialogue_line.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Dialogue {

// Turns gameplay events into chatter. Stands in for the banter room's service: it keeps the events
// it was told of, in order, and plays nothing.
class GameplayDialogueService final : public Smeltry::Object,
                                      public Sockwell::IDependencyInjectionCompleteHandler,
                                      public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(GameplayDialogueService, Smeltry::Object)

  public:
    static constexpr DialoguePoolId OutOfTime{600};
    static constexpr DialoguePoolId FirstTimeWarning{605};
    static constexpr DialoguePoolId SecondTimeWarning{606};
    static constexpr DialoguePoolId ThirdTimeWarning{607};

    void NotifyFirstTimeWarning() { reportedEvents.push_back(FirstTimeWarning); }
    void NotifySecondTimeWarning() { reportedEvents.push_back(SecondTimeWarning); }
    void NotifyThirdTimeWarning() { reportedEvents.push_back(ThirdTimeWarning); }
    void NotifyOutOfTime() { reportedEvents.push_back(OutOfTime); }

    // While set, gameplay events start no chatter line.
    bool IsDisabled() const { return isDisabled; }
    void SetIsDisabled(bool value) { isDisabled = value; }

    const std::vector<DialoguePoolId>& ReportedEvents() const { return reportedEvents; }

    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}

  private:
    bool isDisabled = false;
    std::vector<DialoguePoolId> reportedEvents;
};

}  // namespace Grimhollow::Dialogue
