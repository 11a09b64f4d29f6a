/*
 * Enters the hub's classes, nested settings types and enums into the shared type registry in one
 * function. Registering makes a type known to reflection; it creates no component and starts no
 * behaviour. The types describe their fields in static Describe functions, and the registry can
 * then find a type and its fields by name. The full headers are needed, since nested types such as
 * WeaponRenderTargetLibrary::WeaponItem can be named only once the enclosing class is defined.
 */
#include "hub/register_types.h"

#include "engine/reflect/type_registry.h"
#include "foundation/guid_reference/reference.h"
#include "hub/achievements/achievements_ui.h"
#include "hub/achievements/mission_achievement_icons.h"
#include "hub/actions/hub_unlock_actions.h"
#include "hub/actions/npc_unlocks_ui.h"
#include "hub/actions/onboarding_actions.h"
#include "hub/actions/respect_sequence_action.h"
#include "hub/actions/tasks_unlocks_action.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"
#include "hub/calibration/calibration_sequence.h"
#include "hub/calibration/calibration_steps.h"
#include "hub/calibration/language_calibration_step.h"
#include "hub/calibration/skin_tone_calibration_step.h"
#include "hub/hub_collection_item.h"
#include "hub/hub_entry_point.h"
#include "hub/hub_node_aim_feedback.h"
#include "hub/hub_pause_menu_handlers.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/juke_box_interaction_handler.h"
#include "hub/landing_page_entry_point.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/leaderboards/leaderboard_loadout_icon.h"
#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/leaderboards/leaderboard_row.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_info_panel.h"
#include "hub/loadout/loadout_menu.h"
#include "hub/loadout/loadout_perk_panel.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/loadout/loadout_preview.h"
#include "hub/loadout/loadout_preview_animator.h"
#include "hub/loadout/loadout_previewer_button.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/mission_select/leagues_folder.h"
#include "hub/mission_select/level_select_title.h"
#include "hub/mission_select/level_select_ui_items.h"
#include "hub/mission_select/mission_folder.h"
#include "hub/mission_select/mission_launch_menu_behaviour.h"
#include "hub/mission_select/mission_node_feedback.h"
#include "hub/mission_select/mission_select_menu_behaviour.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/mission_select/rank_box.h"
#include "hub/mission_select/task_enlarged_panel.h"
#include "hub/mission_task_indicator.h"
#include "hub/mission_tasks_summary_display.h"
#include "hub/npc/activate_ambient_dialogue_action.h"
#include "hub/npc/hub_ambient_dialogue.h"
#include "hub/npc/hub_npc_chat_animator.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/npc/hub_return_dialogue_action.h"
#include "hub/npc/npc_aim_feedback.h"
#include "hub/npc/npc_random_dialogue_action.h"
#include "hub/npc/play_async_npc_dialogue_action.h"
#include "hub/npc/play_on_boarding_dialogue_action.h"
#include "hub/npc/set_dialogues_for_correct_context.h"
#include "hub/respect_board/respect_box.h"
#include "hub/respect_board/respect_canvas_audios.h"
#include "hub/respect_board/respect_canvas_behaviour.h"
#include "hub/splash_screen_logo_sequence.h"
#include "hub/tournament_service.h"
#include "hub/ui/abstract_foldered_hub_menu.h"
#include "hub/ui/abstract_hub_menu.h"
#include "hub/ui/abstract_ui_folder.h"
#include "hub/ui/back_button_registrarion_handler.h"
#include "hub/ui/button_sounds.h"
#include "hub/ui/canvas_animator.h"
#include "hub/ui/hub_menu_actions.h"
#include "hub/weapon_render_target_library.h"

namespace Grimhollow {

// Covers the hub's own types only. Foundation, core and scoring types have register functions of
// their own, so code that needs those as well has to call them too. To add a hub type, include its
// header above and give it a call here; a nested settings type or an enum gets its own call beside
// its owner.
void RegisterHubTypes() {
    // Bound by reference so that the entries go into the shared instance that other code asks, not
    // into a local copy.
    auto& registry = Smeltry::TypeRegistry::Instance();
    // Menu canvas fades, and the entry points the loaders prepare.
    registry.Register<Hub::UI::CanvasAnimator>();
    // A template instantiation is a type of its own. Registering WeaponRenderTargetLibrary further
    // down does not cover the Reference to it, so both calls are needed.
    registry.Register<Utils::GuidReference::Reference<Hub::WeaponRenderTargetLibrary>>();
    registry.Register<Hub::HubEntryPoint>();
    registry.Register<Hub::LandingPageEntryPoint>();
    registry.Register<Hub::SplashScreenLogoSequence>();
    // The abstract step is registered along with the concrete ones and stands ahead of them; the
    // sequence comes last in this run. Keep a new step between the two to hold that base-first
    // order.
    registry.Register<Hub::Calibration::AbstractCalibrationSequenceStep>();
    registry.Register<Hub::Calibration::PrimaryHandCalibrationStep>();
    registry.Register<Hub::Calibration::SittingOrStandingCalibrationStep>();
    registry.Register<Hub::Calibration::SubtitlesCalibrationStep>();
    registry.Register<Hub::Calibration::SkinToneButton>();
    registry.Register<Hub::Calibration::SkinToneCalibrationStep>();
    registry.Register<Hub::Calibration::LanguageButton>();
    registry.Register<Hub::Calibration::LanguageCalibrationStep>();
    registry.Register<Hub::Calibration::CalibrationSequence>();
    // Data, list and service are three separate types, and each needs its own call; the order runs
    // from the single item to the service.
    registry.Register<Hub::TournamentMissionData>();
    registry.Register<Hub::TournamentMissionList>();
    registry.Register<Hub::TournamentService>();
    registry.Register<Hub::HubPauseMenuHandlers>();
    // A nested type is registered apart from the class around it. The call for the outer library
    // on the next line does not stand in for this one.
    registry.Register<Hub::WeaponRenderTargetLibrary::WeaponItem>();
    registry.Register<Hub::WeaponRenderTargetLibrary>();
    registry.Register<Hub::HubPlayerBackInvoker>();
    registry.Register<Hub::HubNodeAimFeedback>();
    registry.Register<Hub::HubCollectionItem>();
    registry.Register<Hub::JukeBoxInteractionHandler>();
    // The menu framework: menus and their pages, the node actions that show them, the back button.
    registry.RegisterEnum<Hub::UI::UiAnimationType>({{Hub::UI::UiAnimationType::Fast, "Fast"},
                                                     {Hub::UI::UiAnimationType::Forward, "Forward"},
                                                     {Hub::UI::UiAnimationType::Backward, "Backward"}});
    // The three abstract menu types are entered as well as concrete ones elsewhere in this
    // function, so the registry knows the bases and not just the leaves.
    registry.Register<Hub::UI::AbstractHubMenu>();
    registry.Register<Hub::UI::AbstractUiFolder>();
    registry.Register<Hub::UI::AbstractFolderedHubMenu>();
    registry.Register<Hub::UI::HubMenuActivationAction>();
    registry.Register<Hub::UI::DeactivateMissionSelectAction>();
    registry.Register<Hub::UI::BackButonRegistrarionHandler>();
    // Sound types are spread over two groups: these two stand here, while ButtonConfirmCancelSound
    // is registered at the end of the loadout group.
    registry.Register<Hub::UI::ButtonHighlightSound>();
    registry.Register<Hub::UI::ButtonLockedSound>();
    // The onboarding gates and unlock steps placed on the hub's nodes.
    registry.Register<Hub::Actions::IncreaseOnboardingStateAction>();
    // The calls in this group are independent of one another and carry no settings. Their order
    // says nothing about the order in which the actions run on a node.
    registry.Register<Hub::Actions::OnboardingConditionalEnablerAction>();
    registry.Register<Hub::Actions::NpcOnboardingEnablerAction>();
    registry.Register<Hub::Actions::CompleteNpcOnboardingAction>();
    registry.Register<Hub::Actions::GunRangeOnboardingEnabler>();
    registry.Register<Hub::Actions::ShootingRangeDisablerAction>();
    registry.Register<Hub::Actions::ShootingRangeFirstVisitAction>();
    registry.Register<Hub::Actions::UnlockAction>();
    registry.Register<Hub::Actions::UnlockInvitationalAction>();
    registry.Register<Hub::Actions::LockMissionAction>();
    registry.Register<Hub::Actions::UnlockAndEquipShotgunAction>();
    registry.Register<Hub::Actions::HubPromptActivatorAction>();
    // Back from a mission: the cash-in with its reward panel, and the respect board.
    registry.Register<Hub::Actions::NpcUnlocksUi>();
    registry.Register<Hub::Actions::TasksUnlocksAction>();
    // The box stands ahead of the canvas that keeps a list of references to boxes. The canvas also
    // refers to a CanvasAnimator, which is registered at the top of this function.
    registry.Register<Hub::RespectBoard::RespectBox>();
    registry.Register<Hub::RespectBoard::RespectCanvasBehaviour>();
    registry.Register<Hub::RespectBoard::RespectCanvasAudios>();
    registry.Register<Hub::Actions::RespectSequenceAction>();
    // From here to the leaderboard types the group goes beyond the respect board: achievements,
    // task indicators and leaderboards are entered in the same run.
    registry.Register<Hub::AchievementsTooltip>();
    registry.Register<Hub::MissionAchievementTick>();
    registry.Register<Hub::MissionAchievementIcons>();
    registry.Register<Hub::AchievementUiObject>();
    registry.Register<Hub::AchievementsUi>();
    registry.Register<Hub::MissionTaskIndicator>();
    registry.Register<Hub::MissionSummaryScreenTaskIndicator>();
    registry.Register<Hub::MissionTasksSummaryDisplay>();
    // The leaderboard's small parts come first, then the row, the displays and the menu. Each is a
    // separate class, so registering the menu does not bring its parts in.
    registry.Register<Hub::Leaderboards::LoadingDots>();
    registry.Register<Hub::Leaderboards::LeaderboardLoadButton>();
    registry.Register<Hub::Leaderboards::LeaderboardFilterToggle>();
    registry.Register<Hub::Leaderboards::LeaderboardLoadoutIcon>();
    registry.Register<Hub::Leaderboards::LeaderboardLoadoutHoveredPanel>();
    registry.Register<Hub::Leaderboards::LeaderboardRow>();
    registry.Register<Hub::Leaderboards::LeaderboardDisplay>();
    registry.Register<Hub::Leaderboards::LeaderboardMissionDisplay>();
    registry.Register<Hub::Leaderboards::MissionLeaderboardMenuBehaviour>();
    registry.Register<Hub::Leaderboards::LeaderboardPreviewerButton>();
    // Each enum value is paired with its name by hand. A value added to DialogueLineType but not
    // here would have no name in the registry. The enum stands ahead of ControllerDialogueConfig,
    // whose left and right fields use it.
    registry.RegisterEnum<Hub::DialogueLineType>(
        {{Hub::DialogueLineType::Main, "Main"}, {Hub::DialogueLineType::Alt, "Alt"}});
    // The target type of the speaker references in NpcRandomDialogueAction,
    // PlayAsyncNpcDialogueAction and PlayOnBoardingDialogueAction::DialogueInfo, all registered
    // below.
    registry.Register<Hub::HubNpcDialogue>();
    registry.Register<Hub::HubNpcChatAnimator>();
    registry.Register<Hub::HubAmbientDialogue>();
    // These three go from the inside out: a switch entry holds a list of controller entries, and
    // the component holds a list of switch entries. Leaving out an inner type would leave the
    // elements of the outer list undescribed.
    registry.Register<Hub::SetDialoguesForCorrectContext::ControllerDialogueConfig>();
    registry.Register<Hub::SetDialoguesForCorrectContext::DialogueLineSwitchConfig>();
    registry.Register<Hub::SetDialoguesForCorrectContext>();
    registry.Register<Hub::NpcAimFeedback>();
    // Its one described field is the list of characters to draw from.
    registry.Register<Hub::NpcRandomDialogueAction>();
    registry.Register<Hub::HubReturnDialogueAction>();
    // The element type of the talk's dialogues list. It describes line, delay and speaker, while
    // the call after it covers the clips, the fades and the list itself.
    registry.Register<Hub::PlayOnBoardingDialogueAction::DialogueInfo>();
    registry.Register<Hub::PlayOnBoardingDialogueAction>();
    registry.Register<Hub::ActivateAmbientDialogueAction>();
    // Five settings are described for this type; the flag that it has already played is not, so
    // reflection does not see it.
    registry.Register<Hub::PlayAsyncNpcDialogueAction>();
    // The loadout menu, its selector and panels, and the launch panel's loadout card.
    registry.Register<Hub::LoadoutFolderedMenu>();
    // The loadout types follow as a flat list, with the menu's parts after the menu. A part such
    // as LoadoutPips or GunStatView still needs its own entry, because it is a class in its own
    // right.
    registry.Register<Hub::LoadoutMenu>();
    registry.Register<Hub::LoadoutSlotBehaviour>();
    registry.Register<Hub::LoadoutPips>();
    registry.Register<Hub::LoadoutEquipButton>();
    registry.Register<Hub::LoadoutSelector>();
    registry.Register<Hub::UpgradeStarColorChanger>();
    registry.Register<Hub::GunStatView>();
    registry.Register<Hub::UpgradePreviewer>();
    registry.Register<Hub::LoadoutInfoPanel>();
    registry.Register<Hub::LoadoutPerkOptionButton>();
    registry.Register<Hub::LoadoutPerkPanel>();
    registry.Register<Hub::GunSkinToggleButton>();
    registry.Register<Hub::LoadoutPreview>();
    registry.Register<Hub::LoadoutPreviewAnimator>();
    registry.Register<Hub::LoadoutPreviewerButton>();
    // Lives in the UI namespace although it stands among the loadout types, so look here before
    // adding a second call for it.
    registry.Register<Hub::UI::ButtonConfirmCancelSound>();
    // Mission select: its pages, tiles and rank boxes, the launch panel and what it previews.
    registry.Register<Hub::MissionSelect::AbstractRankBox>();
    // Follows its abstract base, as the concrete calibration steps do.
    registry.Register<Hub::MissionSelect::MissionRankBox>();
    // Three abstract item types come before MissionUiItem and LeagueUiItem. A new abstract layer
    // belongs in this run, ahead of the items.
    registry.Register<Hub::MissionSelect::AbstractLevelSelectUiItem>();
    registry.Register<Hub::MissionSelect::AbstractMissionTypeUIItem>();
    registry.Register<Hub::MissionSelect::AbstractMissionUIItem>();
    registry.Register<Hub::MissionSelect::MissionUiItem>();
    registry.Register<Hub::MissionSelect::LeagueUiItem>();
    // A data type next to the UI items; registering MissionUiItem does not cover it, as the two
    // are distinct types despite the similar names.
    registry.Register<Hub::MissionSelect::MissionUiItemData>();
    // The page is entered before the folder, again part before whole.
    registry.Register<Hub::MissionSelect::MissionFolderPage>();
    registry.Register<Hub::MissionSelect::MissionFolder>();
    registry.Register<Hub::MissionSelect::LeaguesFolder>();
    registry.Register<Hub::MissionSelect::ArcadeModeMissionSelectButton>();
    registry.Register<Hub::MissionSelect::ModeSelectFolder>();
    registry.Register<Hub::MissionSelect::MissionLaunchMenuBehaviour>();
    // The launch menu above and this one are separate types, so removing one call leaves the other
    // in place.
    registry.Register<Hub::MissionSelect::MissionSelectMenuBehaviour>();
    registry.Register<Hub::MissionSelect::LevelSelectTitle>();
    registry.Register<Hub::MissionSelect::MissionNodeFeedback>();
    // The last entry; the function keeps no record of what it registered and returns nothing, so a
    // type left out shows up only where something looks it up.
    registry.Register<Hub::MissionSelect::TaskEnlargedPanel>();
}

}  // namespace Grimhollow
