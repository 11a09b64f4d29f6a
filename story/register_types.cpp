/*
 * Enters the story's types into the engine's type registry, in one function that runs from top to
 * bottom: dialogue, cutscenes, then tutorial, with one dialogue enum at the end. Classes are
 * registered by type alone, while an enum also brings a table that pairs each listed value with
 * its text name. Nothing here registers itself, so a new story type needs both its include and a
 * line in the function.
 */
#include "story/register_types.h"

#include "engine/reflect/type_registry.h"
#include "story/cutscenes/cutscene_control.h"
#include "story/cutscenes/cutscene_controller_vibrate.h"
#include "story/cutscenes/cutscene_entry_point.h"
#include "story/cutscenes/cutscene_onboarding_state_incrementer.h"
#include "story/cutscenes/cutscene_pause_handler.h"
#include "story/cutscenes/cutscene_subtitle_asset.h"
#include "story/cutscenes/npc_animation_callback.h"
#include "story/cutscenes/npc_cutscene_animator.h"
#include "story/cutscenes/npc_look_ik.h"
#include "story/cutscenes/npc_prop_handler.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"
#include "story/dialogue/subtitle_follower.h"
#include "story/dialogue/subtitles.h"
#include "story/tutorial/abstract_tutorial_node_gun_action.h"
#include "story/tutorial/arcade_tutorial_node_switch_weapon.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/hint_arrow_animator.h"
#include "story/tutorial/tutorial_css_spinner_thing.h"
#include "story/tutorial/tutorial_node_arcade_secondary_reload.h"
#include "story/tutorial/tutorial_node_arcade_tp.h"
#include "story/tutorial/tutorial_node_double_tap.h"
#include "story/tutorial/tutorial_node_eject_magazine.h"
#include "story/tutorial/tutorial_node_firing_guns.h"
#include "story/tutorial/tutorial_node_inactive_audio_reminder.h"
#include "story/tutorial/tutorial_node_insert_magazine.h"
#include "story/tutorial/tutorial_node_set_gun_availability.h"
#include "story/tutorial/tutorial_node_set_gun_holster.h"
#include "story/tutorial/tutorial_node_set_primary_gun_reload_capabilities.h"
#include "story/tutorial/tutorial_node_shot_target.h"
#include "story/tutorial/tutorial_node_switch_weapon.h"

namespace Grimhollow {

void RegisterStoryTypes() {
    // The registry is one shared instance and must be held by reference, since the entries have to
    // land in it and not in a local copy.
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Dialogue::DialogueService>();
    registry.Register<Dialogue::GameplayDialogueService>();
    // The class supplies a static Describe that takes a TypeBuilder, which is how its fields and
    // injected services are made known to the engine.
    registry.Register<Dialogue::Subtitles>();
    registry.Register<Dialogue::SubtitleFollower>();
    registry.Register<Cutscene::CutsceneControl>();
    registry.Register<Cutscene::CutsceneEntryPoint>();
    registry.Register<Cutscene::CutsceneSubtitleAsset>();
    registry.Register<Cutscene::CutscenePauseHandler>();
    registry.Register<Cutscene::CutsceneOnboardingStateIncrementer>();
    registry.Register<Cutscene::CutsceneControllerVibrate>();
    // The text names are plain strings that the compiler does not check against the enumerators. A
    // renamed or added state has to be carried over here by hand.
    registry.RegisterEnum<Cutscene::NpcAnimationState>({{Cutscene::NpcAnimationState::Idle, "Idle"},
                                                        {Cutscene::NpcAnimationState::Talking, "Talking"},
                                                        {Cutscene::NpcAnimationState::Walking, "Walking"}});
    registry.Register<Cutscene::NpcAnimation>();
    registry.Register<Cutscene::NpcCutsceneAnimator>();
    registry.Register<Cutscene::NpcAnimationCallback>();
    // This type and the prop handler live in the Gameplay::Enemies namespace although their
    // headers sit with the cutscenes, so the qualification differs from the lines around them.
    registry.Register<Gameplay::Enemies::NpcLookIk>();
    // A nested type is not covered by its enclosing class and gets its own entry, placed just
    // ahead of the class.
    registry.Register<Gameplay::Enemies::NpcPropHandler::Attachment>();
    registry.Register<Gameplay::Enemies::NpcPropHandler>();
    registry.Register<Tutorial::AudioReminder>();
    registry.Register<Tutorial::HintArrowAnimator>();
    registry.Register<Tutorial::TutorialCssSpinnerThing>();
    // The shared base of gun steps has an entry of its own because it describes members itself:
    // the injected gun service and the audio reminder field.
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
    // This is a separate class from TutorialNodeSwitchWeapon above, and each needs its own entry.
    registry.Register<Tutorial::ArcadeTutorialNodeSwitchWeapon>();
    registry.Register<Tutorial::TutorialNodeArcadeSecondaryReload>();
    // Like the prop handler's Attachment, this nested type is entered separately, before its
    // owner.
    registry.Register<Tutorial::TutorialNodeArcadeTp::CurrencyLootWithArrow>();
    registry.Register<Tutorial::TutorialNodeArcadeTp>();
    // The table holds the three single colours and all nine ordered pairs of them, twelve rows in
    // all. Order counts within a pair: RedAmber and AmberRed are different states. A fourth colour
    // would add one single and seven pairs.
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
}

}  // namespace Grimhollow
