#include "scoring/stats/projectile_noob_detection_service.h"

#include "core/save/mission_summary_info.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/end_mission_service.h"
#include "scoring/stats/coaching_rules.h"
#include "scoring/stats/player_stats_tracking_service.h"

namespace Grimhollow::Gameplay::Services {

void ProjectileNoobDetectionService::Describe(Smeltry::TypeBuilder<ProjectileNoobDetectionService>& t) {
    t.Inject("dependencyContainer", &ProjectileNoobDetectionService::dependencyContainer);
    t.Inject("playerStatsTrackingService", &ProjectileNoobDetectionService::playerStatsTrackingService);
}

void ProjectileNoobDetectionService::HandleDependencyInjectionComplete() {
    const Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    if (onboarding.HasGraduatedFromProjectileNoobPopup()) return;
    endMissionService = LookUpEndMissionService(dependencyContainer.Get());
    if (PlayerStatsTrackingService* stats = playerStatsTrackingService.Get()) {
        if (onboarding.HasSeenProjectilePopup()) {
            stats->OnProjectileShotDown.Add(this, &ProjectileNoobDetectionService::HandleProjectileShotDown);
        }
        stats->OnProjectileHitTarget.Add(this, &ProjectileNoobDetectionService::HandleProjectileHitTarget);
    }
    if (EndMissionService* end = endMissionService.Get()) {
        end->OnMissionEnded.Add(this, &ProjectileNoobDetectionService::HandleMissionEnded);
    }
    subscribed = true;
}

void ProjectileNoobDetectionService::HandleDependenciesDestroyed() {
    if (!subscribed) return;
    if (PlayerStatsTrackingService* stats = playerStatsTrackingService.Get()) {
        stats->OnProjectileShotDown.Remove(this, &ProjectileNoobDetectionService::HandleProjectileShotDown);
        stats->OnProjectileHitTarget.Remove(this, &ProjectileNoobDetectionService::HandleProjectileHitTarget);
    }
    if (EndMissionService* end = endMissionService.Get()) {
        end->OnMissionEnded.Remove(this, &ProjectileNoobDetectionService::HandleMissionEnded);
    }
}

void ProjectileNoobDetectionService::HandleProjectileHitTarget() {
    projectilesInterceptedInARow = 0;
    ++projectilesToTheFace;
}

void ProjectileNoobDetectionService::HandleProjectileShotDown() {
    if (++projectilesInterceptedInARow < PROCETILES_SHOT_DOWN_THRESHOLD) return;
    Save::SaveGameData::Instance()->OnboardingData().GraduateFromProjectileNoobPopup();
    // Retired in this very mission: its end shows no projectile hint.
    if (EndMissionService* end = endMissionService.Get()) {
        end->OnMissionEnded.Remove(this, &ProjectileNoobDetectionService::HandleMissionEnded);
    }
}

void ProjectileNoobDetectionService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    if (projectilesToTheFace < PROCETILES_TO_THE_FACE_THRESHOLD) return;
    summary.SetShouldShowProjectilePopup(true);
    projectilesToTheFace = 0;
}

}  // namespace Grimhollow::Gameplay::Services
