#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "scoring/stats/coaching_service.h"

namespace Grimhollow::Gameplay::Services {

class PlayerStatsTrackingService;

// Explains shooting thrown projectiles down to a player hit by ten of them, over as many missions
// of the application run as it takes; once the hint has been seen, three shot down in a row retire
// it for good.
class ProjectileNoobDetectionService final : public CoachingService {
    SMELTRY_TYPE(ProjectileNoobDetectionService, CoachingService)

  public:
    static constexpr int PROCETILES_TO_THE_FACE_THRESHOLD = 10;
    static constexpr int PROCETILES_SHOT_DOWN_THRESHOLD = 3;

    static void Describe(Smeltry::TypeBuilder<ProjectileNoobDetectionService>& t);
    static int ProjectilesToTheFace() { return projectilesToTheFace; }

  private:
    bool IsCoaching() const override;
    void ListenToSession(Smeltry::Subscriptions& subscriptions) override;
    void HandleProjectileHitTarget();
    void HandleProjectileShotDown();
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) override;

    static inline int projectilesToTheFace = 0;
    static inline int projectilesInterceptedInARow = 0;

    Smeltry::Ref<PlayerStatsTrackingService> playerStatsTrackingService;
};

}  // namespace Grimhollow::Gameplay::Services
