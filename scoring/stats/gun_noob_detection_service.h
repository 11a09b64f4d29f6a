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

// Suggests upgrading the first gun after a death in a mission that asks for the hint, once. The count lives
// for the application run.
class GunNoobDetectionService final : public Smeltry::Object,
                                      public Sockwell::IDependencyInjectionCompleteHandler,
                                      public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(GunNoobDetectionService, Smeltry::Object)

  public:
    static constexpr int LEVEL_THRESHOLD = 2;
    static void Describe(Smeltry::TypeBuilder<GunNoobDetectionService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<EndMissionService> endMissionService;
};

}  // namespace Grimhollow::Gameplay::Services
