/*
 * Puts the component types of the in-game interface, with two enums, into the shared type
 * registry. The one function runs from top to bottom without branching, and its only result is the
 * registry's content. The long list of includes exists for it, because the types named as template
 * arguments are defined in those headers. A component left out of the list still compiles, so the
 * omission shows up only at run time, when something asks the registry for it.
 */
#include "ingame_ui/register_types.h"

#include "arcade/arcade_landing_page_entry_point.h"
#include "arcade/arcade_leaderboard_entry_sequence.h"
#include "arcade/arcade_leaderboard_sequence.h"
#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mode_access_gui.h"
#include "arcade/arcade_mode_level_summary_entry_point.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_new_best_sequence.h"
#include "arcade/arcade_points_summary_sequence.h"
#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_player_status.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "arcade/arcade_summary_score_indicators.h"
#include "arcade/arcade_tutorial_summary_sequence.h"
#include "arcade/arcade_widgets.h"
#include "arcade/flashing_caret_visual.h"
#include "arcade/keyboard_behaviour.h"
#include "arcade/keyboard_text_field.h"
#include "arcade/lives_remaining_sequence.h"
#include "arcade/progression_canvas_sequence.h"
#include "core/save/end_mission_reason.h"
#include "engine/reflect/type_registry.h"
#include "ingame_ui/credits/credits_animator.h"
#include "ingame_ui/hud/button_outline_activator.h"
#include "ingame_ui/hud/checkpoint_timer_display.h"
#include "ingame_ui/hud/css_combo_indicator.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/current_mission_time_display.h"
#include "ingame_ui/hud/mission_end_gui.h"
#include "ingame_ui/hud/mission_start_gui.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "ingame_ui/hud/paywall_gui.h"
#include "ingame_ui/hud/player_hud.h"
#include "ingame_ui/hud/zombie_health_bar.h"
#include "ingame_ui/hud/zombie_health_damage_text.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"
#include "ingame_ui/options/abstract_preset_option.h"
#include "ingame_ui/options/cutscene_option.h"
#include "ingame_ui/options/graphics_options.h"
#include "ingame_ui/options/option_selector.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/options/pin_pad_entry.h"
#include "ingame_ui/options/player_options.h"
#include "ingame_ui/options/preset_graphics_option.h"
#include "ingame_ui/options/reset_save_option.h"
#include "ingame_ui/options/root_options_menu.h"
#include "ingame_ui/options/tournament_option.h"
#include "ingame_ui/options/volume_slider_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "ingame_ui/summary/level_summary_buttons.h"
#include "ingame_ui/summary/level_summary_entry_point.h"
#include "ingame_ui/summary/level_summary_tips.h"
#include "ingame_ui/summary/mission_summary_adrenaline_time_indicator.h"
#include "ingame_ui/summary/mission_summary_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_previous_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_target_time_indicator.h"
#include "ingame_ui/summary/mission_summary_time_indicator.h"
#include "ingame_ui/summary/noob_screen_popup.h"

namespace Grimhollow {

// Call this before anything looks up one of these types or an enum's text through the registry.
// The level summary, for instance, asks it for the text of an end reason when it logs a run. To
// add a component, include its header above and add one Register line with the namespace spelled
// from Grimhollow, or use one of the blocks at the end if its namespace is opened there.
void RegisterInGameUiTypes() {
    // Taken by reference, because the calls below must fill the one shared instance and not a
    // copy.
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
    registry.Register<Gameplay::UI::MissionTimeoutGui>();
    registry.Register<Gameplay::UI::MissionEndGui>();
    // The first PauseMenu is the namespace and the second the class in it. With one of them left
    // out the name would mean the namespace and would not compile as a type.
    registry.Register<Gameplay::UI::PauseMenu::PauseMenu>();
    registry.Register<Gameplay::UI::PlayerHud>();
    // Arcade is found as Grimhollow::Arcade from the enclosing namespace, so the arcade types need
    // no using directive.
    registry.Register<Arcade::ArcadeModeLevelSummaryEntryPoint>();
    registry.Register<Arcade::ArcadeLevelSummarySequence>();
    registry.Register<Arcade::LivesRemainingSequence>();
    registry.Register<Arcade::ArcadeTutorialSummarySequence>();
    registry.Register<Arcade::ArcadeSummaryDelayedScoreIndicator>();
    registry.Register<Arcade::ArcadeSummaryCurrentScoreIndicator>();
    registry.Register<Arcade::ProgressionIcon>();
    registry.Register<Arcade::ProgressionSequenceElement>();
    registry.Register<Arcade::ProgressionCanvasSequence>();
    registry.Register<Arcade::ArcadeSummaryBasicFadeIndicator>();
    registry.Register<Arcade::ArcadePointsSummarySequence>();
    registry.Register<Arcade::NewBestSequenceRow>();
    registry.Register<Arcade::ArcadeNewBestSequence>();
    registry.Register<Arcade::ArcadeLeaderboardSequence>();
    // The values are paired with their text by hand. A new enumerator has to be added here as
    // well, or this call gives the registry no text for it. The strings are separate from the
    // identifiers: renaming Bonus in the code leaves "Bonus" as the registered text until this
    // list changes too.
    registry.RegisterEnum<Arcade::ArcadeNumberKind>({{Arcade::ArcadeNumberKind::Time, "Time"},
                                                     {Arcade::ArcadeNumberKind::Bonus, "Bonus"},
                                                     {Arcade::ArcadeNumberKind::Currency, "Currency"}});
    registry.Register<Arcade::ArcadeNumberDisplayElement>();
    registry.Register<Arcade::ArcadeGunDisplayElement>();
    registry.Register<Arcade::ArcadePerkDisplayElement>();
    registry.Register<Arcade::ArcadeShopPlayerStatus>();
    registry.Register<Arcade::ArcadeModeShopMissionSelectButton>();
    registry.Register<Arcade::ArcadeModeShopMissionSelector>();
    registry.Register<Arcade::ArcadeModeShopUpgradeButton>();
    registry.Register<Arcade::ArcadeShopRerollButton>();
    registry.Register<Arcade::ArcadeModeShopUpgradeSelector>();
    registry.Register<Arcade::ArcadeContinueButton>();
    registry.Register<Arcade::ArcadeModeShop>();
    registry.Register<Arcade::TutorialCalibrationStep>();
    registry.Register<Arcade::ArcadeModeCalibrationSequence>();
    registry.Register<Arcade::ArcadeModeStandaloneCalibrationSequence>();
    registry.Register<Arcade::ArcadeTimerButton>();
    registry.Register<Arcade::ArcadeModeSplashScreen>();
    registry.Register<Arcade::ArcadeLandingPageEntryPoint>();
    registry.Register<Arcade::ArcadeModeAccessGui>();
    registry.Register<Arcade::ArcadeModeHubMenu>();
    registry.Register<Arcade::KeyboardTextField>();
    registry.Register<Arcade::KeyboardCharacterInput>();
    registry.Register<Arcade::KeyboardSpecialBehaviourInput>();
    registry.Register<Arcade::KeyboardBehaviour>();
    registry.Register<Arcade::FlashingCaretVisual>();
    registry.Register<Arcade::ArcadeLeaderboardEntrySequence>();
    // Two namespaces end in LevelSummary. The time indicators and the buttons live in
    // Gameplay::UI::LevelSummary, while the tips, the popup and the entry point further down live
    // in Grimhollow::LevelSummary.
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryAdrenalineTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryBestTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryTargetTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::MissionSummaryPreviousBestTimeIndicator>();
    registry.Register<Gameplay::UI::LevelSummary::LevelSummaryButtons>();
    // The short form works because Gameplay::UI is not opened in this scope. Inside the block
    // below, LevelSummary could mean either of the two namespaces and would be ambiguous, so these
    // lines have to stay outside it.
    registry.Register<LevelSummary::LevelSummaryTips>();
    registry.Register<LevelSummary::NoobScreenPopup>();
    registry.Register<LevelSummary::LevelSummaryEntryPoint>();
    registry.Register<Gameplay::UI::PauseMenu::Credits::CreditsAnimator>();
    // The summary screen reads these texts through EnumName, so a run that ended with Died is
    // logged as "Level summary: Died in" and its time.
    registry.RegisterEnum<Gameplay::EndMissionReason>({{Gameplay::EndMissionReason::Completed, "Completed"},
                                                       {Gameplay::EndMissionReason::Died, "Died"},
                                                       {Gameplay::EndMissionReason::Practice, "Practice"},
                                                       {Gameplay::EndMissionReason::TimeOut, "TimeOut"}});
    {
        using namespace Gameplay::UI;
        // The directive lasts to the closing brace, which keeps its names out of the options
        // block. There Gameplay is looked up again and has to mean Grimhollow::Gameplay alone.
        registry.Register<CurrentMissionTimeDisplay>();
        registry.Register<CheckpointTimerDisplay>();
        registry.Register<MissionStartGui>();
        registry.Register<PaywallGui>();
        registry.Register<MissionEndGui>();
        registry.Register<ButtonOutlineActivator>();
        // Written out from the global namespace because Gameplay::UI contains a nested namespace
        // that is also called Gameplay. With Gameplay::UI opened above, a bare Gameplay matches
        // both Grimhollow::Gameplay and the nested one, and the compiler rejects it as ambiguous.
        // The leading :: settles which one is meant.
        registry.Register<::Grimhollow::Gameplay::UI::Gameplay::CssText>();
        registry.Register<::Grimhollow::Gameplay::UI::Gameplay::CssComboIndicator>();
        registry.Register<::Grimhollow::Gameplay::UI::Gameplay::ZombieHealthDamageText>();
        registry.Register<::Grimhollow::Gameplay::UI::Gameplay::ZombieHealthDamageTextController>();
        registry.Register<::Grimhollow::Gameplay::UI::Gameplay::ZombieHealthBar>();
    }
    {
        using namespace Gameplay::UI::PauseMenu::Options;
        // The option types sit four namespaces below Grimhollow, so they get a directive in a
        // block of their own. Plain names are enough here, but a type of the same name directly in
        // Grimhollow would clash with them.
        registry.Register<OptionSelector>();
        registry.Register<AbstractPresetOption>();
        registry.Register<AbstractOptionSlider>();
        registry.Register<AbstractPresetSelectorOption>();
        registry.Register<RenderScaleOption>();
        registry.Register<MSAAOption>();
        registry.Register<ShadowQualityOption>();
        registry.Register<PostProcessingOption>();
        registry.Register<SSAOOption>();
        registry.Register<AnisotropicFilteringOption>();
        registry.Register<PresetGraphicsOption>();
        registry.Register<VolumeSliderOption>();
        registry.Register<SelectorOptionRow>();
        registry.Register<MixModeOption>();
        registry.Register<SubtitlesOption>();
        registry.Register<VibrationEnabledOption>();
        registry.Register<BloodEnabledOption>();
        registry.Register<ZombieHandsEnabledOption>();
        registry.Register<PreferredHandOption>();
        registry.Register<SecondaryWeaponSideOption>();
        registry.Register<SittingModeHeightBoostOption>();
        registry.Register<BodyPositionOption>();
        registry.Register<SkinToneOption>();
        registry.Register<WeaponTiltAngleOption>();
        registry.Register<WeaponTiltModeOption>();
        registry.Register<SecondaryWeaponHeight>();
        registry.Register<BeltHeightOption>();
        registry.Register<LanguageOption>();
        registry.Register<CutsceneOption>();
        registry.Register<PinPadButton>();
        registry.Register<PinPadEntry>();
        registry.Register<TournamentOption>();
        registry.Register<ResetSaveOption>();
        registry.Register<OptionsSubMenuCanvas>();
        registry.Register<RootOptionsMenu>();
    }
}

}  // namespace Grimhollow
