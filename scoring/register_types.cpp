/*
 * Fills the process-wide type registry with the scoring services, the task kinds and the names of
 * two enums. One function does all of it, in a single pass: services first, then the task event
 * names and the task service, then the task kinds with the zombie names among them. A type absent
 * from this list has to be registered by whoever uses it, as the mission run test does for its
 * end-of-mission service. The calls keep no result, so nothing here reports a type that was left
 * out.
 */
#include "scoring/register_types.h"

#include "core/config/mission_task_event.h"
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
#include "scoring/tasks/css_mission_task.h"
#include "scoring/tasks/find_secret_item_mission_task.h"
#include "scoring/tasks/headshots_mission_task.h"
#include "scoring/tasks/mission_task_service.h"
#include "scoring/tasks/no_close_call_mission_task.h"
#include "scoring/tasks/no_miss_mission_task.h"
#include "scoring/tasks/pistol_only_mission_task.h"
#include "scoring/tasks/play_mission_task.h"
#include "scoring/tasks/shots_fired_mission_task.h"
#include "scoring/tasks/special_zombie_mission_task.h"
#include "scoring/tasks/survive_mission_task.h"
#include "scoring/tasks/time_trial_mission_task.h"
#include "scoring/tasks/toilet_paper_combo_mission_task.h"
#include "scoring/tasks/toilet_paper_mission_task.h"
#include "scoring/tasks/z_mode_mission_task.h"
#include "scoring/tasks/zombie_mission_task_event_emitter.h"

namespace Grimhollow {

void RegisterScoringTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    // Services are registered by type alone, with no name given here. A new scoring service needs
    // its own line, and its header included above.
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
    // Pairs each value with the text that stands for it. The text is a separate literal, so
    // renaming an enumerator in code does not change it, and data that uses the old text still
    // matches as long as the literal stays. A new event needs a pair here as well, or the registry
    // has no name for it.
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

    // The task kinds, by the names mission records give them.
    registry.Register<Gameplay::MissionTasks::TimeTrialMissionTask>();
    using Gameplay::MissionTasks::TaskZombie;
    // The spelling of the numbered names matters, as they are matched as text. The first king is
    // plain "King" and the next is "King2", so there is no "King1", while the felines start at
    // "Feline1". With six other names, ten kings and twelve felines, the table holds 28 pairs.
    registry.RegisterEnum<TaskZombie>(
        {{TaskZombie::Mother, "Mother"},     {TaskZombie::Father, "Father"},
         {TaskZombie::Boss, "Boss"},         {TaskZombie::Olvessa, "Olvessa"},
         {TaskZombie::Harrowby, "Harrowby"}, {TaskZombie::Dravik, "Dravik"},
         {TaskZombie::King, "King"},         {TaskZombie::King2, "King2"},
         {TaskZombie::King3, "King3"},       {TaskZombie::King4, "King4"},
         {TaskZombie::King5, "King5"},       {TaskZombie::King6, "King6"},
         {TaskZombie::King7, "King7"},       {TaskZombie::King8, "King8"},
         {TaskZombie::King9, "King9"},       {TaskZombie::King10, "King10"},
         {TaskZombie::Feline1, "Feline1"},   {TaskZombie::Feline2, "Feline2"},
         {TaskZombie::Feline3, "Feline3"},   {TaskZombie::Feline4, "Feline4"},
         {TaskZombie::Feline5, "Feline5"},   {TaskZombie::Feline6, "Feline6"},
         {TaskZombie::Feline7, "Feline7"},   {TaskZombie::Feline8, "Feline8"},
         {TaskZombie::Feline9, "Feline9"},   {TaskZombie::Feline10, "Feline10"},
         {TaskZombie::Feline11, "Feline11"}, {TaskZombie::Feline12, "Feline12"}});
    registry.Register<Gameplay::MissionTasks::HeadshotsMissionTask>();
    // The leading :: is needed here and on the next line. Inside Grimhollow, a plain Gameplay
    // finds Grimhollow::Gameplay first, while these two tasks live in a Gameplay namespace at
    // global scope. Without it the lookup stops at the inner namespace and the names are not found
    // there.
    registry.Register<::Gameplay::MissionTasks::ToiletPaperMissionTask>();
    registry.Register<::Gameplay::MissionTasks::ToiletPaperComboMissionTask>();
    registry.Register<Gameplay::MissionTasks::CssMissionTask>();
    registry.Register<Gameplay::MissionTasks::NoMissMissionTask>();
    registry.Register<Gameplay::MissionTasks::NoCloseCallMissionTask>();
    registry.Register<Gameplay::MissionTasks::PistolOnlyMissionTask>();
    registry.Register<Gameplay::MissionTasks::ShotsFiredMissionTask>();
    registry.Register<Gameplay::MissionTasks::SpecialZombieMissionTask>();
    registry.Register<Gameplay::MissionTasks::FindSecretItemMissionTask>();
    registry.Register<Gameplay::MissionTasks::ZModeMissionTask>();
    registry.Register<Gameplay::MissionTasks::SurviveMissionTask>();
    registry.Register<Gameplay::MissionTasks::PlayMissionTask>();
    registry.Register<Gameplay::MissionTasks::ZombieMissionTaskEventEmitter>();
}

}  // namespace Grimhollow
