#include "scoring/register_types.h"

#include "engine/reflect/type_registry.h"
#include "scoring/achievements/achievements_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/cutscenes/cutscene_control.h"
#include "scoring/cutscenes/cutscene_controller_vibrate.h"
#include "scoring/cutscenes/cutscene_entry_point.h"
#include "scoring/cutscenes/cutscene_onboarding_state_incrementer.h"
#include "scoring/cutscenes/cutscene_pause_handler.h"
#include "scoring/cutscenes/cutscene_subtitle_asset.h"
#include "scoring/cutscenes/npc_animation_callback.h"
#include "scoring/cutscenes/npc_cutscene_animator.h"
#include "scoring/cutscenes/npc_look_ik.h"
#include "scoring/cutscenes/npc_prop_handler.h"
#include "scoring/dialogue/dialogue_service.h"
#include "scoring/dialogue/gameplay_dialogue_service.h"
#include "scoring/dialogue/subtitle_follower.h"
#include "scoring/dialogue/subtitles.h"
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
#include "scoring/tutorial/abstract_tutorial_node_gun_action.h"
#include "scoring/tutorial/arcade_tutorial_node_switch_weapon.h"
#include "scoring/tutorial/audio_reminder.h"
#include "scoring/tutorial/hint_arrow_animator.h"
#include "scoring/tutorial/tutorial_css_spinner_thing.h"
#include "scoring/tutorial/tutorial_node_arcade_secondary_reload.h"
#include "scoring/tutorial/tutorial_node_arcade_tp.h"
#include "scoring/tutorial/tutorial_node_double_tap.h"
#include "scoring/tutorial/tutorial_node_eject_magazine.h"
#include "scoring/tutorial/tutorial_node_firing_guns.h"
#include "scoring/tutorial/tutorial_node_inactive_audio_reminder.h"
#include "scoring/tutorial/tutorial_node_insert_magazine.h"
#include "scoring/tutorial/tutorial_node_set_gun_availability.h"
#include "scoring/tutorial/tutorial_node_set_gun_holster.h"
#include "scoring/tutorial/tutorial_node_set_primary_gun_reload_capabilities.h"
#include "scoring/tutorial/tutorial_node_shot_target.h"
#include "scoring/tutorial/tutorial_node_switch_weapon.h"

namespace Grimhollow {

void RegisterScoringTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Dialogue::DialogueService>();
    registry.Register<Dialogue::GameplayDialogueService>();
    registry.Register<Dialogue::Subtitles>();
    registry.Register<Dialogue::SubtitleFollower>();
    registry.Register<Cutscene::CutsceneControl>();
    registry.Register<Cutscene::CutsceneEntryPoint>();
    registry.Register<Cutscene::CutsceneSubtitleAsset>();
    registry.Register<Cutscene::CutscenePauseHandler>();
    registry.Register<Cutscene::CutsceneOnboardingStateIncrementer>();
    registry.Register<Cutscene::CutsceneControllerVibrate>();
    registry.RegisterEnum<Cutscene::NpcAnimationState>({{Cutscene::NpcAnimationState::Idle, "Idle"},
                                                        {Cutscene::NpcAnimationState::Talking, "Talking"},
                                                        {Cutscene::NpcAnimationState::Walking, "Walking"}});
    registry.Register<Cutscene::NpcAnimation>();
    registry.Register<Cutscene::NpcCutsceneAnimator>();
    registry.Register<Cutscene::NpcAnimationCallback>();
    registry.Register<Gameplay::Enemies::NpcLookIk>();
    registry.Register<Gameplay::Enemies::NpcPropHandler::Attachment>();
    registry.Register<Gameplay::Enemies::NpcPropHandler>();
    registry.Register<Tutorial::AudioReminder>();
    registry.Register<Tutorial::HintArrowAnimator>();
    registry.Register<Tutorial::TutorialCssSpinnerThing>();
    registry.Register<Tutorial::AbstractTutorialNodeGunAction>();
    registry.Register<Tutorial::TutorialNodeEjectMagazine>();
    registry.Register<Tutorial::TutorialNodeInsertMagazine>();
    registry.Register<Tutorial::TutorialNodeFiringGuns>();
    registry.Register<Tutorial::TutorialNodeSetGunAvailability>();
    registry.Register<Tutorial::TutorialNodeSetGunHolster>();
    registry.Register<Tutorial::TutorialNodeSetPrimaryGunReloadCapabilities>();
    registry.Register<Tutorial::TutorialNodeInactiveAudioReminder>();
    registry.Register<Tutorial::TutorialNodeSwitchWeapon>();
    registry.Register<Tutorial::TutorialNodeShotTarget>();
    registry.Register<Tutorial::TutorialNodeDoubleTap>();
    registry.Register<Tutorial::ArcadeTutorialNodeSwitchWeapon>();
    registry.Register<Tutorial::TutorialNodeArcadeSecondaryReload>();
    registry.Register<Tutorial::TutorialNodeArcadeTp::CurrencyLootWithArrow>();
    registry.Register<Tutorial::TutorialNodeArcadeTp>();
    registry.RegisterEnum<Dialogue::CheckpointState>({{Dialogue::CheckpointState::Red, "Red"},
                                                      {Dialogue::CheckpointState::Amber, "Amber"},
                                                      {Dialogue::CheckpointState::Green, "Green"},
                                                      {Dialogue::CheckpointState::RedRed, "RedRed"},
                                                      {Dialogue::CheckpointState::RedAmber, "RedAmber"},
                                                      {Dialogue::CheckpointState::RedGreen, "RedGreen"},
                                                      {Dialogue::CheckpointState::AmberRed, "AmberRed"},
                                                      {Dialogue::CheckpointState::AmberAmber, "AmberAmber"},
                                                      {Dialogue::CheckpointState::AmberGreen, "AmberGreen"},
                                                      {Dialogue::CheckpointState::GreenRed, "GreenRed"},
                                                      {Dialogue::CheckpointState::GreenAmber, "GreenAmber"},
                                                      {Dialogue::CheckpointState::GreenGreen, "GreenGreen"}});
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
    registry.Register<Cutscene::CutsceneControl>();
    registry.Register<Cutscene::CutsceneEntryPoint>();
    registry.Register<Cutscene::NpcCutsceneAnimator>();
    registry.Register<Gameplay::MissionTasks::ZombieMissionTaskEventEmitter>();
}

}  // namespace Grimhollow
