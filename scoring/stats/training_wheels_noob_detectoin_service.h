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

// Suggests taking the apprentice perk off once a mission that asks for it is completed with it.
class TrainingWheelsNoobDetectoinService final : public Smeltry::Object,
                                                 public Sockwell::IDependencyInjectionCompleteHandler,
                                                 public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(TrainingWheelsNoobDetectoinService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<TrainingWheelsNoobDetectoinService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay::Services
