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
}

namespace Grimhollow::Gameplay::Services {

class PlayerStatsTrackingService;

// Explains shooting thrown projectiles down to a player hit by ten of them, over as many missions
// of the application run as it takes; once the hint has been seen, three shot down in a row retire
// it for good.
class ProjectileNoobDetectionService final : public Smeltry::Object,
                                             public Sockwell::IDependencyInjectionCompleteHandler,
                                             public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ProjectileNoobDetectionService, Smeltry::Object)

  public:
    static constexpr int PROCETILES_TO_THE_FACE_THRESHOLD = 10;
    static constexpr int PROCETILES_SHOT_DOWN_THRESHOLD = 3;

    static void Describe(Smeltry::TypeBuilder<ProjectileNoobDetectionService>& t);
    static int ProjectilesToTheFace() { return projectilesToTheFace; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleProjectileHitTarget();
    void HandleProjectileShotDown();
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    static inline int projectilesToTheFace = 0;
    static inline int projectilesInterceptedInARow = 0;

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<PlayerStatsTrackingService> playerStatsTrackingService;
    Smeltry::Ref<EndMissionService> endMissionService;
    bool subscribed = false;
};

}  // namespace Grimhollow::Gameplay::Services
