#include "scoring/register_types.h"

#include "engine/reflect/type_registry.h"
#include "scoring/achievements/achievements_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/adrenaline_noob_detection_service.h"
#include "scoring/stats/apprentice_noob_detection_service.h"
#include "scoring/stats/gun_noob_detection_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/stats/projectile_noob_detection_service.h"
#include "scoring/stats/training_wheels_noob_detectoin_service.h"
#include "scoring/tasks/mission_task_event.h"
#include "scoring/tasks/mission_task_service.h"
#include "scoring/tasks/zombie_mission_task_event_emitter.h"

namespace Grimhollow {

void RegisterScoringTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Gameplay::CoolShots::CoolShotService>();
    registry.Register<Gameplay::Services::Achievements::AchievementsService>();
    registry.Register<Gameplay::Services::AccuracyService>();
    registry.Register<Gameplay::Services::ApprenticeNoobDetectionService>();
    registry.Register<Gameplay::Services::GunNoobDetectionService>();
    registry.Register<Gameplay::Services::AdrenalineNoobDetectionService>();
    registry.Register<Gameplay::Services::ProjectileNoobDetectionService>();
    registry.Register<Gameplay::Services::TrainingWheelsNoobDetectoinService>();
    registry.Register<Gameplay::Services::PlayerStatsTrackingService>();

    using Gameplay::MissionTasks::MissionTaskEvent;
    registry.RegisterEnum<MissionTaskEvent>({{MissionTaskEvent::Headshot, "Headshot"},
                                             {MissionTaskEvent::LootCollected, "LootCollected"},
                                             {MissionTaskEvent::SecretItemFound, "SecretItemFound"},
                                             {MissionTaskEvent::CloseCall, "CloseCall"},
                                             {MissionTaskEvent::KillTaskZombie, "KillTaskZombie"},
                                             {MissionTaskEvent::CSS, "CSS"},
                                             {MissionTaskEvent::Miss, "Miss"},
                                             {MissionTaskEvent::GunFired, "GunFired"},
                                             {MissionTaskEvent::LootCombo, "LootCombo"}});
    registry.Register<Gameplay::MissionTasks::MissionTaskService>();
    registry.Register<Gameplay::MissionTasks::ZombieMissionTaskEventEmitter>();
}

}  // namespace Grimhollow
