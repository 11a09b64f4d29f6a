/*
 * Counts projectiles that hit the player and those shot down, and turns the counts into a hint at
 * the mission's end or into graduation from it. Both counts are static, so they outlive the
 * service and carry over between missions. Graduation is stored in the onboarding data, which
 * IsCoaching reads.
 */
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
    t.Inject("playerStatsTrackingService", &ProjectileNoobDetectionService::playerStatsTrackingService);
}

bool ProjectileNoobDetectionService::IsCoaching() const {
    return !Save::SaveGameData::Instance()->OnboardingData().HasGraduatedFromProjectileNoobPopup();
}

void ProjectileNoobDetectionService::ListenToSession(Smeltry::Subscriptions& subscriptions) {
    PlayerStatsTrackingService* stats = playerStatsTrackingService.Get();
    if (stats == nullptr) return;
    // Checked once, as listening starts: until the hint has been seen, interceptions are not heard
    // and cannot lead to graduation.
    if (Save::SaveGameData::Instance()->OnboardingData().HasSeenProjectilePopup()) {
        subscriptions.Add(stats->OnProjectileShotDown.Subscribe(
            this, &ProjectileNoobDetectionService::HandleProjectileShotDown));
    }
    subscriptions.Add(stats->OnProjectileHitTarget.Subscribe(
        this, &ProjectileNoobDetectionService::HandleProjectileHitTarget));
}

void ProjectileNoobDetectionService::HandleProjectileHitTarget() {
    // A hit breaks the streak, so two interceptions, a hit and one more leave it at 1.
    projectilesInterceptedInARow = 0;
    ++projectilesToTheFace;
}

void ProjectileNoobDetectionService::HandleProjectileShotDown() {
    if (++projectilesInterceptedInARow < PROCETILES_SHOT_DOWN_THRESHOLD) return;
    Save::SaveGameData::Instance()->OnboardingData().GraduateFromProjectileNoobPopup();
    // Retired in this very mission: its end shows no projectile hint.
    StopJudging();
}

void ProjectileNoobDetectionService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    if (projectilesToTheFace < PROCETILES_TO_THE_FACE_THRESHOLD) return;
    summary.SetShouldShowProjectilePopup(true);
    // Starts the count over, so the next hint takes another ten hits. Below the threshold the
    // count is kept: 6 hits now and 4 next mission reach it.
    projectilesToTheFace = 0;
}

}  // namespace Grimhollow::Gameplay::Services
