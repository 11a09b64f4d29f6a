#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}

namespace Grimhollow::Gameplay {
class EndMissionService;
class LoadoutService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Services {

// Suggests the apprentice perk after five runs in a row that did not end completed, in missions
// that ask for the hint, while the perk is not worn. The count lives for the application run.
class ApprenticeNoobDetectionService final : public Smeltry::Object,
                                             public Sockwell::IDependencyInjectionCompleteHandler,
                                             public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ApprenticeNoobDetectionService, Smeltry::Object)

  public:
    static constexpr int NEEDED_DEATHS = 5;
    static void ResetApprenticeCount() { currentApprenticeConsecutiveDeaths = 0; }
    static int CurrentApprenticeConsecutiveDeaths() { return currentApprenticeConsecutiveDeaths; }
    static void Describe(Smeltry::TypeBuilder<ApprenticeNoobDetectionService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    static inline int currentApprenticeConsecutiveDeaths = 0;
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay::Services
