/*
 * Fills the engine's type registry with the mission module's services, components, node actions
 * and enums. RegisterMissionTypes fetches the shared registry and works down a fixed list grouped
 * by area: Register takes a type as its template argument, and RegisterEnum also takes pairs of
 * value and name. The function does not discover types by itself, so a new one needs both its
 * header among the includes and a line in the list.
 */
#include "mission/register_types.h"

#include "core/save/end_mission_reason.h"
#include "engine/reflect/type_registry.h"
#include "mission/actions/graph_node_actions.h"
#include "mission/actions/mission_flow_actions.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/flow/combat_result.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/flow/player_stun_service.h"
#include "mission/level/mission_phase_entry_point.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/loot/arcade_mode_loot.h"
#include "mission/loot/loot_feedback_animators.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/navigation/hologram_node_aim_feedback.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_ball.h"
#include "mission/navigation/nav_node_bendy_line.h"
#include "mission/navigation/nav_node_button_prompt.h"
#include "mission/navigation/nav_node_connection_visualizer.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/player_action_icon.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/extra_mag_perk_service.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/player/holdable_item_controller_positions.h"
#include "mission/player/holdable_item_hand_info.h"
#include "mission/player/holdable_sensor.h"
#include "mission/player/hub_player_rig.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_belt.h"
#include "mission/player/player_collision.h"
#include "mission/player/player_consumable_slot.h"
#include "mission/player/player_guard.h"
#include "mission/player/player_gun_auto_reload_behaviour.h"
#include "mission/player/random_hand_vibration_behaviour.h"
#include "mission/player/skin_tone_behaviour.h"
#include "mission/player/ui_hand_aim_animator.h"
#include "mission/player/visual_hand.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_mode.h"
#include "mission/session/game_mode_access_service.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/hub_player_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "mission/session/vr_player_access_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "mission/world/elevator.h"
#include "story/actions/barrel_explosion_dialogue_action.h"
#include "story/actions/body_part_destroyed_dialogue_action.h"
#include "story/actions/dunderkin_intro_dialogue_action.h"
#include "story/actions/play_random_line_action.h"
#include "story/actions/play_set_line_action.h"
#include "story/actions/thrower_introduction_dialogue_action.h"
#include "story/actions/zombie_introduction_kill_dialogue_action.h"

#include "foundation/guid_reference/reference.h"
#include "mission/actions/camera_fade_action.h"
#include "mission/actions/change_camera_properties.h"
#include "mission/actions/credits_animator_action.h"
#include "mission/actions/cut_scene_broken_gun_action.h"
#include "mission/actions/display_game_logo_action.h"
#include "mission/actions/door_actions.h"
#include "mission/actions/elevator_door_actions.h"
#include "mission/actions/move_elevator_action.h"
#include "mission/actions/nav_node_audio_trigger.h"
#include "mission/actions/post_cutscene_achievement_action.h"
#include "mission/actions/set_culling_group_action.h"
#include "mission/actions/set_fog_action.h"
#include "mission/actions/set_trellin_active_action.h"
#include "mission/actions/set_zombie_hands_action.h"
#include "mission/actions/show_player_hud_action.h"
#include "mission/actions/smeltry_event_action.h"
#include "mission/actions/zombie_intro_action.h"
#include "mission/flow/end_mission_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/pause/mission_pause_menu_handlers.h"
#include "mission/world/culling_group.h"
#include "mission/world/culling_system.h"
#include "mission/world/door_behaviour.h"
#include "mission/world/elevator.h"
#include "mission/world/elevator_audio.h"
#include "mission/world/elevator_door.h"
#include "story/actions/cutscene_action.h"
#include "story/actions/cutscene_activate_action.h"
#include "story/actions/cutscene_end_action.h"
#include "story/actions/load_invitational_cutscene_action.h"
#include "story/actions/npc_cutscene_animation_action.h"

namespace Grimhollow {

// Runs from top to bottom without branches, so every call makes the same registrations in the same
// order. Where a nested enum or class has a line of its own, it stands ahead of the class around
// it; keep to that pattern when adding types.
void RegisterMissionTypes() {
    // Bound as a reference so that the calls below reach the shared registry; plain auto would ask
    // for a local copy.
    auto& registry = Smeltry::TypeRegistry::Instance();
    using namespace Grimhollow::Gameplay;

    // The session and the services every session has.
    registry.RegisterEnum<GameMode>(
        {{GameMode::Mission, "Mission"}, {GameMode::Hub, "Hub"}, {GameMode::ShootingRange, "ShootingRange"}});
    // Register is given a type and no object, so no service instance is handed over here. The
    // names need no qualifier because the using directive above opens Grimhollow::Gameplay for the
    // whole function.
    registry.Register<EndSessionService>();
    registry.Register<TimeService>();
    registry.Register<GameModeAccessService>();
    registry.Register<VrPlayerAccessService>();
    registry.Register<MissionConfigAccessService>();
    registry.Register<WeaponRenderTargetLibraryAccessService>();
    registry.Register<LoadoutService>();
    registry.Register<GameplayPlayerAccessService>();
    registry.Register<HubPlayerAccessService>();

    // The mission's clock and the fight's bookkeeping.
    registry.RegisterEnum<CombatResult>({{CombatResult::Success, "Success"}, {CombatResult::Fail, "Fail"}});
    registry.Register<MissionTimerService>();
    registry.Register<CombatService>();
    registry.Register<EndMissionService>();
    registry.Register<MissionPauseMenuHandlers>();
    registry.Register<SequentialLevelController>();
    registry.Register<PlayerHealthService>();
    registry.Register<PlayerStunService>();

    // The player's body: rigs, hands and what they hold, the guns in hand and the belt.
    registry.RegisterEnum<VisualHand::AnimationType>(
        {{VisualHand::AnimationType::Clip, "Clip"}, {VisualHand::AnimationType::LinearMixer, "LinearMixer"}});
    // The order follows the dependencies: animationType in this class uses the enum above, and
    // initialHandPose in VisualHand uses this class. UiHandAimAnimator, a few lines down, has a
    // field of this class too, its aimAnimation.
    registry.Register<VisualHand::HandAnimationInfo>();
    registry.Register<VisualHand>();
    registry.Register<SkinToneBehaviour>();
    registry.Register<UiHandAimAnimator>();
    registry.Register<RandomHandVibrationBehaviour>();
    registry.Register<HoldableItemControllerPositions>();
    registry.Register<HoldableItemHandInfo>();
    registry.Register<AbstractHoldable>();
    registry.Register<HoldableSensor>();
    registry.Register<GameplayHand>();
    registry.Register<PlayerBelt>();
    registry.Register<PlayerConsumableSlot>();
    registry.Register<AbstractPlayerGunBehaviour>();
    registry.Register<MissionPlayerGunBehaviour>();
    registry.Register<PlayerGunAutoReloadBehaviour>();
    registry.Register<ExtraMagPerkService>();
    registry.Register<PlayerGuard>();
    registry.Register<PlayerCollision>();
    registry.Register<GameplayPlayerRig>();
    registry.Register<HubPlayerRig>();
    // The route: nodes, moving between them, what shows the way, and the fights at a node.
    registry.RegisterEnum<MoveMode>({{MoveMode::Instant, "Instant"},
                                     {MoveMode::Teleport, "Teleport"},
                                     {MoveMode::FancyTeleport, "FancyTeleport"}});
    registry.Register<PlayerMovementService>();
    registry.Register<NavNodeVisualizationService>();
    registry.Register<PlayerNavigationBehaviour>();
    // From here on many names carry NavNodes::, because a using directive opens only the namespace
    // it names and not those nested inside it.
    registry.Register<NavNodes::NavNode>();
    registry.Register<NavNodes::NavNodeRing>();
    registry.Register<NavNodes::NavNodeConnectionVisualizer>();
    registry.Register<NavNodes::NavNodeBall>();
    registry.Register<NavNodes::PlayerActionIcon>();
    registry.Register<NavNodes::NavNodeBendyLine>();
    registry.Register<NavNodes::NavNodeVisualizer>();
    registry.Register<NavNodes::NavNodeButtonPrompt>();
    registry.Register<Sensors::HologramNodeAimFeedback>();
    // ZombieSpawn and ZombieSpawnGroup are declared inside CombatEncounter, yet C++ treats them as
    // types in their own right. They therefore have their own lines, ahead of the encounter, just
    // as HandAnimationInfo comes before VisualHand.
    registry.Register<NavNodes::Actions::CombatEncounter::ZombieSpawn>();
    registry.Register<NavNodes::Actions::CombatEncounter::ZombieSpawnGroup>();
    registry.Register<NavNodes::Actions::CombatEncounter>();
    // The leading :: starts the lookup in the global namespace, since this action is reached
    // through a top-level Gameplay and not through Grimhollow::Gameplay. Without it the compiler,
    // searching outwards from inside Grimhollow, would stop at Grimhollow::Gameplay and look for
    // the action there.
    registry.Register<::Gameplay::NavNodes::Actions::ShowCombatEncounterZombiesAction>();

    // The staged level: the elevator and its doors, hinged doors.
    registry.Register<ElevatorDoor>();
    registry.Register<Elevator>();
    registry.Register<ElevatorAudio>();
    registry.Register<DoorBehaviour>();
    registry.Register<NavNodes::CullingSystem>();
    registry.Register<NavNodes::CullingGroup>();
    // Each instantiation of a class template is a distinct type, so the references to CullingGroup
    // and to Elevator are registered separately, and apart from the two classes themselves. A
    // reference to a further class would need another line.
    registry.Register<Utils::GuidReference::Reference<NavNodes::CullingGroup>>();
    registry.Register<Utils::GuidReference::Reference<Elevator>>();

    // Node actions that change the scene around the player: objects, fog, areas, doors, the
    // elevator and sounds.
    registry.Register<NavNodes::Actions::SetTrellinActiveAction>();
    registry.Register<NavNodes::Actions::SetFogAction>();
    registry.Register<NavNodes::Actions::SetCullingGroupAction>();
    registry.Register<NavNodes::Actions::SmeltryEventAction>();
    registry.Register<NavNodes::Actions::OpenDoorAction>();
    registry.Register<NavNodes::Actions::CloseDoorAction>();
    registry.Register<NavNodes::Actions::OpenElevatorDoorsAction>();
    registry.Register<NavNodes::Actions::CloseElevatorDoorsAction>();
    registry.Register<NavNodes::Actions::MoveElevatorAction>();
    registry.Register<NavNodes::Actions::NavNodeAudioTrigger>();

    // Node actions of cutscenes and story moments.
    {
        using namespace NavNodes::Actions;
        // The braces around this group limit its using directive, so the names of
        // NavNodes::Actions are open only up to the closing brace. Open for the whole function,
        // they would sit beside those of Grimhollow::Gameplay, and an unqualified name found in
        // both would be ambiguous.
        registry.Register<NpcCutsceneAnimationAction>();
        registry.Register<CutsceneAction>();
        registry.Register<CutsceneActivateAction>();
        registry.Register<CutsceneEndAction>();
        registry.Register<LoadInvitationalCutsceneAction>();
        registry.Register<PostCutsceneAchievementAction>();
        registry.Register<CreditsAnimatorAction>();
        registry.Register<DisplayGameLogoAction>();
        registry.Register<CameraFadeAction>();
        registry.Register<ChangeCameraProperties>();
        registry.Register<CutSceneBrokenGunAction>();
        registry.Register<ShowPlayerHudAction>();
        registry.Register<SetZombieHandsAction>();
        // Value and text are given separately, so renaming an enumerator in code leaves its
        // registered name as it was. The list is kept by hand: a new TutorialItem gets no name
        // here until a pair is added. None is listed like the others, so it has a name too.
        registry.RegisterEnum<Save::TutorialItem>({{Save::TutorialItem::None, "None"},
                                                   {Save::TutorialItem::SwitchWeapon, "SwitchWeapon"},
                                                   {Save::TutorialItem::Throwers, "Throwers"},
                                                   {Save::TutorialItem::Feral, "Feral"},
                                                   {Save::TutorialItem::Toughs, "Toughs"},
                                                   {Save::TutorialItem::Screamers, "Screamers"},
                                                   {Save::TutorialItem::Buffers, "Buffers"},
                                                   {Save::TutorialItem::Boss, "Boss"}});
        registry.Register<ZombieIntroAction>();
    }
    // A whole mission: the level controller and its phase, the end of the mission, the loot, and
    // the node actions that drive the route and the mission's flow.
    registry.RegisterEnum<EndMissionReason>({{EndMissionReason::Completed, "Completed"},
                                             {EndMissionReason::Died, "Died"},
                                             {EndMissionReason::Practice, "Practice"},
                                             {EndMissionReason::TimeOut, "TimeOut"}});
    registry.Register<EndMissionService>();
    registry.Register<LootService>();
    registry.Register<SequentialLevelController>();
    registry.Register<MissionPhaseEntryPoint>();
    // The loot classes need the Loot:: prefix, while LootService a few lines up is found without
    // one.
    registry.Register<Loot::AbstractLootNode>();
    registry.Register<Loot::CurrencyLootNode>();
    registry.Register<Loot::AmmoLootNode>();
    registry.Register<Loot::CollectionItemLoot>();
    registry.Register<Loot::ArcadeModeCurrencyLoot>();
    registry.Register<Loot::ArcadeModeLootRandomizer>();
    registry.Register<Loot::BasicLootFeedbackAnimator>();
    registry.Register<Loot::CurrencyLootFeedbackAnimator>();
    namespace A = NavNodes::Actions;
    // This enum belongs to MissionProgressStateConditionalActivationAction, which is registered
    // further down, so a rename of that class touches both places. The alias A lasts to the end of
    // the function but only shortens the path. Unlike the using directive of the cutscene group it
    // brings no names into scope, so each action keeps its A:: prefix.
    registry.RegisterEnum<A::MissionProgressStateConditionalActivationAction::MissionProgressState>(
        {{A::MissionProgressStateConditionalActivationAction::MissionProgressState::IsNew, "IsNew"},
         {A::MissionProgressStateConditionalActivationAction::MissionProgressState::IsNotCompleted,
          "IsNotCompleted"}});
    // Don't search this group by the ending Action: MoveToNextNode, SetNetworkVisibility,
    // StartMissionTimer, PauseMissionTimer and RecordCheckpoint lack it, while the other classes
    // under A have it.
    registry.Register<A::MoveToNextNode>();
    registry.Register<A::MoveToNodeAction>();
    registry.Register<A::MovePlayerAction>();
    registry.Register<A::SetEntryNodeAction>();
    registry.Register<A::SetNetworkVisibility>();
    registry.Register<A::EnableConnectionRenderingAction>();
    registry.Register<A::EnableNextFocusabilityAction>();
    registry.Register<A::LookAtPlayerActionIconAction>();
    registry.Register<A::StartMissionTimer>();
    registry.Register<A::PauseMissionTimer>();
    registry.Register<A::RecordCheckpoint>();
    registry.Register<A::EndPhaseAction>();
    registry.Register<A::ReturnToHubAction>();
    registry.Register<A::PracticeRunSetterAction>();
    registry.Register<A::PaywallAction>();
    registry.Register<A::MissionProgressStateConditionalActivationAction>();
    registry.Register<A::SetPauseCapabilityAction>();
    registry.Register<A::DelayAction>();
    registry.Register<A::DebugLogAction>();
    // The prefix changes here from A:: to Actions::, and the two are not interchangeable. A stands
    // for NavNodes::Actions, whereas a bare Actions is looked up from Grimhollow and the opened
    // Grimhollow::Gameplay, so a dialogue action added here needs the longer prefix.
    registry.Register<Actions::PlaySetLineAction>();
    registry.Register<Actions::PlayRandomLineAction>();
    registry.Register<Actions::ZombieIntroductionKillDialogueAction>();
    registry.Register<Actions::BarrelExplosionDialogueAction>();
    registry.Register<Actions::ThrowerIntroductionDialogueAction>();
    registry.Register<Actions::BodyPartDestroyedDialogueAction>();
    registry.Register<Actions::DunderkinIntroDialogueAction>();
}

}  // namespace Grimhollow
