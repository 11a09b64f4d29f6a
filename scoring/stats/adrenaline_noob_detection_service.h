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

// Explains slow motion after five completed runs in a row without a new best time, once per
// application run. The count lives for the application run.
class AdrenalineNoobDetectionService final : public Smeltry::Object,
                                             public Sockwell::IDependencyInjectionCompleteHandler,
                                             public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(AdrenalineNoobDetectionService, Smeltry::Object)

  public:
    static constexpr int NEEDED_RED_COMPLETIONS = 5;
    static void ResetRedCount() { currentRedConsecutiveWins = 0; }
    static void Describe(Smeltry::TypeBuilder<AdrenalineNoobDetectionService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    static inline int currentRedConsecutiveWins = 0;
    static inline bool hasShownThisSession = false;
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<EndMissionService> endMissionService;
};

}  // namespace Grimhollow::Gameplay::Services
