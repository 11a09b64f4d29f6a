/*
 * Tells the shared type registry about the game's core types, from configuration and save records
 * to cameras, input, rendering and menu widgets. A single function does it: each brace block opens
 * the namespaces it needs, hands classes to Register and enums to RegisterEnum, and closes before
 * the next block's names come into view. Enums go in as pairs of a value and its text, typed by
 * hand in all lists but one. After the core blocks the same function calls the subsystems'
 * registration functions, which therefore run with the core types already registered.
 */
#include "core/register_types.h"
#include "combat/register_types.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "core/ui/audio_hover_behaviour.h"
#include "core/ui/button_prompt_formatter.h"
#include "core/ui/color_change_hover_behaviour.h"
#include "core/ui/grimhollow_menu_button.h"
#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "core/ui/grimhollow_menu_charge_button.h"
#include "core/ui/pointer_event_logger.h"
#include "core/ui/scale_on_hover_behaviour.h"
#include "debug/register_types.h"
#include "hub/register_types.h"
#include "ingame_ui/register_types.h"
#include "mission/register_types.h"
#include "range/register_types.h"
#include "scoring/register_types.h"
#include "story/register_types.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/camera_properties.h"
#include "core/cameras/dummy_camera.h"
#include "core/cameras/dummy_camera_auto_attacher.h"
#include "core/cameras/headset_camera.h"
#include "core/cameras/post_process_settings_handler.h"
#include "core/config/abstract_mission_task.h"
#include "core/config/achievement.h"
#include "core/config/arcade_shop_config.h"
#include "core/config/audio_bank_reference.h"
#include "core/config/basic_css_config.h"
#include "core/config/bullet_impact_data_library.h"
#include "core/config/button_prompt.h"
#include "core/config/button_prompt_collection.h"
#include "core/config/cinematic_css_config.h"
#include "core/config/collider_surface_material.h"
#include "core/config/content_library.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/cool_shot_config.h"
#include "core/config/cool_shot_type.h"
#include "core/config/dialogue_line.h"
#include "core/config/dialogue_lines_config.h"
#include "core/config/dialogue_pool.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/dialogue_pool_id.h"
#include "core/config/double_tap_config.h"
#include "core/config/gameplay_dialogue_config.h"
#include "core/config/gun_config.h"
#include "core/config/gun_info.h"
#include "core/config/gun_recoil_config.h"
#include "core/config/gun_skin.h"
#include "core/config/gun_skins_config.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/config/magazine_config.h"
#include "core/config/mission_config.h"
#include "core/config/mission_rank.h"
#include "core/config/mission_rank_config.h"
#include "core/config/new_game_config.h"
#include "core/config/noob_flags.h"
#include "core/config/npc.h"
#include "core/config/override_loadout.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/config/phases_config.h"
#include "core/config/quality_config.h"
#include "core/config/shooting_range_course_config.h"
#include "core/config/slot_type.h"
#include "core/config/sprite_reference.h"
#include "core/config/time_scale_config.h"
#include "core/config/tips_config.h"
#include "core/config/tutorial_infinite_css_config.h"
#include "core/config/unlock_config.h"
#include "core/config/unlock_strategy.h"
#include "core/config/unlock_type.h"
#include "core/config/vellum_dropdowns.h"
#include "core/input/controller_offsets.h"
#include "core/input/hand_action_map.h"
#include "core/input/hand_input.h"
#include "core/input/input_consumer.h"
#include "core/input/vibration_control.h"
#include "core/loading/warning_page.h"
#include "core/platform/controller_type.h"
#include "core/platform/i_vibration_control.h"
#include "core/platform/leaderboards_api.h"
#include "core/platform/vibration_config.h"
#include "core/platform/xr_device_info_service.h"
#include "core/rendering/css_visual_settings_scene_component.h"
#include "core/rendering/ffr_level.h"
#include "core/rendering/grimhollow_render_pipeline_asset.h"
#include "core/rendering/lightmapped_lod.h"
#include "core/rendering/physics_simulator.h"
#include "core/rendering/rendering_settings.h"
#include "core/rendering/rendering_settings_scene_component.h"
#include "core/rendering/screenshot.h"
#include "core/save/save_game_data.h"
#include "core/sensors/aim_sensor.h"
#include "core/sensors/aim_target.h"
#include "core/sensors/mesh_renderer_enable_aim_target_feedback.h"
#include "core/vr/height_offset_behaviour.h"
#include "core/vr/vr_canvas.h"
#include "core/vr/vr_canvas_event_camera_provider.h"
#include "core/vr/vr_fps_aim_behaviour.h"
#include "core/vr/vr_fps_movement_behaviour.h"
#include "core/vr/vr_gui_follower.h"
#include "core/vr/vr_input_module.h"
#include "core/vr/vr_interactor.h"
#include "core/vr/vr_player_rig.h"
#include "debug/cloud_build_manifest.h"
#include "engine/reflect/type_registry.h"
#include "foundation/audio/distance_sfx.h"
#include "foundation/audio/set_wise_switches_on_trellin.h"
#include "foundation/audio/turn_off_music.h"
#include "foundation/widgets/back_button_invoker.h"
#include "foundation/widgets/build_number_display.h"
#include "foundation/widgets/disable_object_on_vr_focus_lost.h"
#include "foundation/widgets/hold_charge_button.h"
#include "foundation/widgets/hover_button.h"
#include "foundation/widgets/tv_static_effect.h"

namespace Grimhollow {

// One call registers the core and, through the calls at the end, the eight subsystems as well. It
// takes nothing and returns nothing, so its whole effect is on the registry. It keeps no flag of
// having run, so a second call would go through every registration again.
void RegisterCoreTypes() {
    // The reference matters: it binds to the registry that Instance() returns, whereas plain auto
    // would ask for a copy, and the registrations would then go into a local object that ends with
    // the function.
    [[maybe_unused]] auto& registry = Smeltry::TypeRegistry::Instance();

    // Mission, bullet impact, dialogue, icon and prompt configuration records.
    {
        using namespace Grimhollow::Config;
        using Gameplay::ColliderSurfaceMaterial;
        using Hub::UI::Loadout::SlotType;
        using Utils::QualityConfig;
        using Utils::VellumDropdowns;
        // The using directive and declarations above last only until this block's closing brace.
        // The next block therefore repeats what it needs, and names opened from Config cannot
        // clash with those of Save, Platform or Rendering further down.
        registry.Register<SpriteReference>();
        registry.Register<AudioBankReference>();
        // VellumDropdowns is a class whose nested types are registered one by one; the class
        // itself has no line. Two more of them follow in other blocks: DialogueLineDropDown with
        // the gun configuration and WiseRtpc with the sound helpers.
        registry.Register<VellumDropdowns::WiseEvent>();
        registry.Register<VellumDropdowns::StatePair>();
        registry.Register<VellumDropdowns::WiseState>();
        registry.Register<VellumDropdowns::SwitchPair>();
        registry.Register<VellumDropdowns::WiseSwitch>();
        // RegisterEnum needs its enum spelled out in angle brackets, because a nested braced list
        // has no type to deduce it from. Each pair joins an enumerator to the text registered for
        // it. Only the nested Levels enum is registered, not QualityConfig itself.
        registry.RegisterEnum<QualityConfig::Levels>({{QualityConfig::Levels::Quest, "Quest"},
                                                      {QualityConfig::Levels::Quest2, "Quest2"},
                                                      {QualityConfig::Levels::PC, "PC"}});
        registry.RegisterEnum<NoobFlags>({{NoobFlags::None, "None"},
                                          {NoobFlags::Apprentice, "Apprentice"},
                                          {NoobFlags::Upgrade, "Upgrade"},
                                          {NoobFlags::Adrenaline, "Adrenaline"},
                                          {NoobFlags::Wheels, "Wheels"}});
        // Each row carries the enumerator itself, so the numeric value comes from the enum's
        // definition and not from the row's position. Moving SRank to the top would still pair it
        // with "SRank".
        registry.RegisterEnum<MissionRank>({{MissionRank::DRank, "DRank"},
                                            {MissionRank::CRank, "CRank"},
                                            {MissionRank::BRank, "BRank"},
                                            {MissionRank::ARank, "ARank"},
                                            {MissionRank::SRank, "SRank"}});
        registry.Register<PhasesConfig>();
        registry.Register<MissionRankConfig>();
        // Only the type is passed to Register, no object, so an interface can be listed as well as
        // a record. These are the only two types this function names from Gameplay::MissionTasks.
        registry.Register<Gameplay::MissionTasks::IMissionTask>();
        registry.Register<Gameplay::MissionTasks::AbstractMissionTask>();
        registry.Register<Dialogue::DialogueLine>();
        registry.Register<DialogueLinesConfig>();
        registry.Register<Dialogue::DialoguePool>();
        registry.Register<DialoguePoolCollection>();
        // EventConfig is a type of its own, nested in GameplayDialogueConfig, and gets its own
        // line ahead of the outer class. The same pattern returns with DistanceSfx::Sfx,
        // ControllerOffsets::Offset and ColorChangeHoverBehaviour::Element.
        registry.Register<GameplayDialogueConfig::EventConfig>();
        registry.Register<GameplayDialogueConfig>();
        registry.Register<MissionConfig>();
        // The compiler checks the left half of a pair but not the text. Renaming the Plaster
        // enumerator breaks the build at its row, while the string "Plaster" compiles unchanged,
        // so both halves have to be edited together. A material added to the enum but not to this
        // list also compiles, and then gets no text from here.
        registry.RegisterEnum<ColliderSurfaceMaterial>(
            {{ColliderSurfaceMaterial::Default, "Default"},
             {ColliderSurfaceMaterial::Book, "Book"},
             {ColliderSurfaceMaterial::Brick, "Brick"},
             {ColliderSurfaceMaterial::Carpet, "Carpet"},
             {ColliderSurfaceMaterial::Clay, "Clay"},
             {ColliderSurfaceMaterial::Concrete, "Concrete"},
             {ColliderSurfaceMaterial::ConcreteLoose, "ConcreteLoose"},
             {ColliderSurfaceMaterial::Dirt, "Dirt"},
             {ColliderSurfaceMaterial::ElectricDevice, "ElectricDevice"},
             {ColliderSurfaceMaterial::Fabric, "Fabric"},
             {ColliderSurfaceMaterial::Glass, "Glass"},
             {ColliderSurfaceMaterial::GlassBreak, "GlassBreak"},
             {ColliderSurfaceMaterial::MetalHeavy, "MetalHeavy"},
             {ColliderSurfaceMaterial::MetalHollow, "MetalHollow"},
             {ColliderSurfaceMaterial::MetalLight, "MetalLight"},
             {ColliderSurfaceMaterial::Plant, "Plant"},
             {ColliderSurfaceMaterial::PlasticHeavy, "PlasticHeavy"},
             {ColliderSurfaceMaterial::PlasticLight, "PlasticLight"},
             {ColliderSurfaceMaterial::Rubber, "Rubber"},
             {ColliderSurfaceMaterial::Wood, "Wood"},
             {ColliderSurfaceMaterial::Plaster, "Plaster"}});
        registry.Register<ImpactDataEntry>();
        registry.Register<BulletImpactDataEntry>();
        registry.Register<BulletImpactDataLibrary>();
        // The reload prompt is two values, ReloadFrame1 and ReloadFrame2, so code that handles
        // prompt types has two cases for reload against one each for Confirm and Cancel.
        registry.RegisterEnum<ButtonPromptType>({{ButtonPromptType::Confirm, "Confirm"},
                                                 {ButtonPromptType::Cancel, "Cancel"},
                                                 {ButtonPromptType::ReloadFrame1, "ReloadFrame1"},
                                                 {ButtonPromptType::ReloadFrame2, "ReloadFrame2"}});
        registry.Register<ButtonPrompt>();
        registry.Register<ButtonPromptCollection>();
        registry.Register<GunSprite>();
        registry.Register<PerkSprite>();
        registry.Register<NpcIconInfo>();
        registry.Register<IconLibrary>();
        registry.Register<TipsConfig>();
    }

    // Gun, item and cool-shot configuration, and the identifiers and references they hold.
    {
        using namespace Grimhollow::Config;
        using Dropdowns = Grimhollow::Utils::VellumDropdowns;
        using Grimhollow::Hub::UI::Loadout::SlotType;

        registry.Register<Dropdowns::DialogueLineDropDown>();
        // SlotType lives in the Hub::UI::Loadout namespace but is registered with the core, so it
        // is in place before RegisterHubTypes runs. The two perk slots are separate values; a
        // third would need a new enumerator and a new row.
        registry.RegisterEnum<SlotType>({{SlotType::PrimaryGunSlot, "PrimaryGunSlot"},
                                         {SlotType::SecondaryGunSlot, "SecondaryGunSlot"},
                                         {SlotType::PerkSlot1, "PerkSlot1"},
                                         {SlotType::PerkSlot2, "PerkSlot2"}});

        // UnlockStrategy, UnlockType and UnlockSource are three different enums, the last one
        // registered with the save records. Their texts are not interchangeable: CustomUnlock
        // belongs here, plain Custom to UnlockSource.
        registry.RegisterEnum<UnlockStrategy>({{UnlockStrategy::StartsUnlocked, "StartsUnlocked"},
                                               {UnlockStrategy::UnlockedByTask, "UnlockedByTask"},
                                               {UnlockStrategy::CustomUnlock, "CustomUnlock"}});
        // This list has no None; the nearest entry is Nothing, and ZombieHands still follows it,
        // so Nothing does not mark the end of the list.
        registry.RegisterEnum<UnlockType>({{UnlockType::Mission, "Mission"},
                                           {UnlockType::Gun, "Gun"},
                                           {UnlockType::Perk, "Perk"},
                                           {UnlockType::ToiletPaper, "ToiletPaper"},
                                           {UnlockType::ShootingRange, "ShootingRange"},
                                           {UnlockType::PerkSlot, "PerkSlot"},
                                           {UnlockType::GunSkin, "GunSkin"},
                                           {UnlockType::ExUpgrades, "ExUpgrades"},
                                           {UnlockType::Nothing, "Nothing"},
                                           {UnlockType::ZombieHands, "ZombieHands"}});
        // A text identifies a value only together with its enum. Apprentice is registered here and
        // in NoobFlags, and None also in NoobFlags, CoolShotAbility, Npc and FFRLevel, so looking
        // a value up by text alone would be ambiguous. Within this list each text occurs once.
        registry.RegisterEnum<PerkType>({{PerkType::None, "None"},
                                         {PerkType::Apprentice, "Apprentice"},
                                         {PerkType::LootScavenger, "LootScavenger"},
                                         {PerkType::RockSteady, "RockSteady"},
                                         {PerkType::AdrenalineShot, "AdrenalineShot"},
                                         {PerkType::ExtraMag, "ExtraMag"},
                                         {PerkType::WeaponExpert, "WeaponExpert"},
                                         {PerkType::DunderkinRun, "DunderkinRun"},
                                         {PerkType::HardMode, "HardMode"},
                                         {PerkType::FinalBullet, "FinalBullet"},
                                         {PerkType::BigHead, "BigHead"},
                                         {PerkType::InfiniteSecondaryAmmo, "InfiniteSecondaryAmmo"},
                                         {PerkType::ProjectileProtection, "ProjectileProtection"},
                                         {PerkType::DoubleArcadeTp, "DoubleArcadeTp"},
                                         {PerkType::DunderkinTime, "DunderkinTime"},
                                         {PerkType::TpHunter, "TpHunter"},
                                         {PerkType::SmallGuy, "SmallGuy"},
                                         {PerkType::Silence, "Silence"}});
        registry.RegisterEnum<CoolShotAbility>({{CoolShotAbility::None, "None"},
                                                {CoolShotAbility::DoubleTap, "DoubleTap"},
                                                {CoolShotAbility::HeadHunt, "HeadHunt"},
                                                {CoolShotAbility::Shattered, "Shattered"},
                                                {CoolShotAbility::KillingBlow, "KillingBlow"},
                                                {CoolShotAbility::HotFury, "HotFury"},
                                                {CoolShotAbility::Shutdown, "Shutdown"},
                                                {CoolShotAbility::LastHope, "LastHope"},
                                                {CoolShotAbility::Execution, "Execution"},
                                                {CoolShotAbility::Vengeance, "Vengeance"}});
        // The rows are generated. GRIMHOLLOW_DIALOGUE_POOL_IDS applies the helper macro to its
        // identifiers: an identifier Foo becomes {Dialogue::DialoguePoolId::Foo, "Foo"}, with
        // #name turning the token into text. Enumerator and text thus come from one token and
        // cannot drift apart. The comma after the last row is allowed in a braced list. The helper
        // must be defined before the list macro is expanded, and it is undefined straight after so
        // that its name does not spread through the rest of the source.
        registry.RegisterEnum<Dialogue::DialoguePoolId>({
#define GRIMHOLLOW_POOL_ID_NAME(name) {Dialogue::DialoguePoolId::name, #name},
            GRIMHOLLOW_DIALOGUE_POOL_IDS(GRIMHOLLOW_POOL_ID_NAME)
#undef GRIMHOLLOW_POOL_ID_NAME
        });
        // None closes this list, while in NoobFlags, PerkType, CoolShotAbility and FFRLevel it
        // comes first. Test for Npc::None by name and do not assume that the empty value is the
        // first one.
        registry.RegisterEnum<Npc>({{Npc::Brackenford, "Brackenford"},
                                    {Npc::Quillmere, "Quillmere"},
                                    {Npc::Veskara, "Veskara"},
                                    {Npc::Tornwick, "Tornwick"},
                                    {Npc::Dravik, "Dravik"},
                                    {Npc::None, "None"}});
        // HeadshotKill, ProjectilesShot, BlowUp and BestCombo each have three numbered entries,
        // and every number is an enumerator of its own. A fourth step therefore means a new
        // enumerator and a new row, not a larger count. DravikNotDefeated and DravikDefeated are
        // likewise two entries, not two states of one.
        registry.RegisterEnum<AchievementType>(
            {{AchievementType::HeadshotKill1, "HeadshotKill1"},
             {AchievementType::HeadshotKill2, "HeadshotKill2"},
             {AchievementType::HeadshotKill3, "HeadshotKill3"},
             {AchievementType::ProjectilesShot1, "ProjectilesShot1"},
             {AchievementType::ProjectilesShot2, "ProjectilesShot2"},
             {AchievementType::ProjectilesShot3, "ProjectilesShot3"},
             {AchievementType::BlowUp1, "BlowUp1"},
             {AchievementType::BlowUp2, "BlowUp2"},
             {AchievementType::BlowUp3, "BlowUp3"},
             {AchievementType::BestCombo1, "BestCombo1"},
             {AchievementType::BestCombo2, "BestCombo2"},
             {AchievementType::BestCombo3, "BestCombo3"},
             {AchievementType::Cutscene, "Cutscene"},
             {AchievementType::DravikNotDefeated, "DravikNotDefeated"},
             {AchievementType::DravikDefeated, "DravikDefeated"},
             {AchievementType::CompleteAllTasks, "CompleteAllTasks"},
             {AchievementType::AllLevelsAs, "AllLevelsAs"},
             {AchievementType::FirstS, "FirstS"},
             {AchievementType::AllLevelsSs, "AllLevelsSs"},
             {AchievementType::FirstRangeA, "FirstRangeA"},
             {AchievementType::ShootingRangeAllAs, "ShootingRangeAllAs"},
             {AchievementType::AllWeaponsMax, "AllWeaponsMax"},
             {AchievementType::Loot, "Loot"},
             {AchievementType::AllW1911, "AllW1911"},
             {AchievementType::NoHandgun, "NoHandgun"},
             {AchievementType::KillEveryone, "KillEveryone"},
             {AchievementType::NoMiss, "NoMiss"},
             {AchievementType::AllAsHardMode, "AllAsHardMode"},
             {AchievementType::InvitationalTrophies, "InvitationalTrophies"},
             {AchievementType::InvitationalA, "InvitationalA"},
             {AchievementType::InvitationalS, "InvitationalS"},
             {AchievementType::AllAchievements, "AllAchievements"}});
        registry.RegisterEnum<CoolShotType>({{CoolShotType::Gun, "Gun"},
                                             {CoolShotType::Style, "Style"},
                                             {CoolShotType::Danger, "Danger"},
                                             {CoolShotType::Cancel, "Cancel"},
                                             {CoolShotType::Cinematic, "Cinematic"}});

        // The enums of this block are registered by this point, and the records follow. The list
        // is kept by hand: a new configuration class compiles without a line here, but this
        // function then does nothing for it.
        registry.Register<AbstractItemConfig>();
        registry.Register<MagazineConfig>();
        registry.Register<GunStats>();
        registry.Register<GunRecoilConfig>();
        registry.Register<GunConfig>();
        registry.Register<GunSkin>();
        registry.Register<GunSkinsConfig>();
        registry.Register<GunInfo>();
        registry.Register<PerkConfig>();
        registry.Register<UnlockConfig>();
        registry.Register<NewGameConfig>();
        registry.Register<Achievement>();
        // OverrideLoadout is in the Save namespace but is registered here among the configuration,
        // and the save block further down does not list it. Anyone moving the save records
        // elsewhere has to remember this line too. The Config directive does not reach it, hence
        // the longer name.
        registry.Register<Grimhollow::Save::OverrideLoadout>();
        registry.Register<ShootingRangeCourseConfig>();
        registry.Register<TimeScaleConfig>();
        registry.Register<BasicCssConfig>();
        registry.Register<DoubleTapConfig>();
        registry.Register<TutorialInfiniteCssConfig>();
        registry.Register<CinematicCssConfig>();
        registry.Register<CoolShotConfig>();
    }

    // The content library and the smaller libraries it holds.
    {
        using namespace Grimhollow::Config;
        // The gun, skin tone, cutscene and dialogue libraries are registered in this block, but
        // IconLibrary and BulletImpactDataLibrary already were in the first one. Look in both
        // places when tracing a library.
        registry.Register<GunLibrary>();
        registry.Register<AchievementsConfig>();
        registry.Register<SkinTone>();
        registry.Register<SkinToneLibrary>();
        registry.RegisterEnum<CutsceneId>({{CutsceneId::CharacterIntroduction, "CharacterIntroduction"},
                                           {CutsceneId::InvitationIntroduction, "InvitationIntroduction"},
                                           {CutsceneId::Gh100Complete, "Gh100Complete"}});
        registry.Register<CutsceneConfig>();
        registry.Register<CutsceneEntry>();
        registry.Register<CutsceneLibrary>();
        registry.Register<DialogueLibrary>();
        // Free is a value beside Lives and TP, so code that switches over the currency has a case
        // for it and cannot treat free as a missing currency.
        registry.RegisterEnum<ArcadeCurrency>(
            {{ArcadeCurrency::Free, "Free"}, {ArcadeCurrency::Lives, "Lives"}, {ArcadeCurrency::TP, "TP"}});
        registry.Register<AbstractArcadeChoiceConfig>();
        registry.Register<ArcadeMissionConfig>();
        registry.Register<ArcadeUpgradeConfig>();
        registry.Register<MedPackUpgradeConfig>();
        registry.Register<TimeUpgradeConfig>();
        registry.Register<ArcadeMissionChoice>();
        registry.Register<ArcadeUpgradeChoice>();
        registry.Register<ArcadeStageConfig>();
        // Comes after the libraries of this block and of the first one, so they are all in the
        // registry by this line.
        registry.Register<ContentLibrary>();
    }

    // The headset camera, the scene placeholders it is moved onto and the blackout in front of it.
    {
        using namespace Grimhollow::Core::Cameras;
        registry.Register<DummyCamera>();
        registry.Register<DummyCameraAutoAttacher>();
        registry.Register<CameraBlackout>();
        registry.Register<HeadsetCamera>();
        // The list has no None or Unknown, unlike those of PerkType and ControllerType, so no
        // registered text stands for an unset projection.
        registry.RegisterEnum<ProjectionMode>(
            {{ProjectionMode::Perspective, "Perspective"}, {ProjectionMode::Orthographic, "Orthographic"}});
        registry.Register<CameraProperties>();
        registry.Register<PostProcessSettingsHandler>();
    }

    // Loading: the warning pages start-up shows while it waits.
    {
        // No using directive is needed here: Core::Loading is found from inside namespace
        // Grimhollow, where the function is defined. The only loading header included above is
        // warning_page.h, so both types have to stay reachable through it.
        registry.Register<Core::Loading::WarningPage>();
        registry.Register<Core::Loading::WarningPagesCollection>();
    }

    // Platform layer: device detection, leaderboards and vibration.
    {
        using namespace Grimhollow::Platform;
        registry.Register<XrDeviceInfoService>();
        // VibrationConfig is registered, whereas XrVibrationController, which plays it, has no
        // line here; that class has no default constructor and is built from two input devices.
        registry.Register<VibrationConfig>();
        // Unknown and NotApplicable are two different entries at opposite ends of the list, so a
        // check for a real controller has to rule out both. Texts are spelled exactly like the
        // enumerators, MicrosoftMotionControlller included; changing the text alone would register
        // a name that the enum does not have.
        registry.RegisterEnum<ControllerType>(
            {{ControllerType::Unknown, "Unknown"},
             {ControllerType::OculusTouch, "OculusTouch"},
             {ControllerType::HtcVive, "HtcVive"},
             {ControllerType::HtcViveCosmos, "HtcViveCosmos"},
             {ControllerType::ValveIndex, "ValveIndex"},
             {ControllerType::HpReverbG2, "HpReverbG2"},
             {ControllerType::MicrosoftMotionControlller, "MicrosoftMotionControlller"},
             {ControllerType::NotApplicable, "NotApplicable"}});
        registry.RegisterEnum<HandType>({{HandType::Left, "Left"}, {HandType::Right, "Right"}});
        // HandType lists Left first and has no Both; this enum lists Right first and adds Both.
        // Convert from one to the other by name, since a cast would rely on two separately ordered
        // enums.
        registry.RegisterEnum<ControllerVibrationSide>({{ControllerVibrationSide::Right, "Right"},
                                                        {ControllerVibrationSide::Left, "Left"},
                                                        {ControllerVibrationSide::Both, "Both"}});
        registry.RegisterEnum<LeaderboardRequestType>({{LeaderboardRequestType::GlobalTop, "GlobalTop"},
                                                       {LeaderboardRequestType::GlobalAtUser, "GlobalAtUser"},
                                                       {LeaderboardRequestType::Friends, "Friends"}});
    }

    // Save game records.
    {
        using namespace Grimhollow::Save;
        // The nine Refurb_ entries are enumerators of their own, not a flag on the plain item.
        // Putting the prefix before a name works for Sunglasses, which gives Refurb_Sunglasses,
        // but not for PeloranTrophy3: five numbered trophies face a single Refurb_PeloranTrophy.
        // Bong, Console, BowlingShoes, the parrots and the DravikHead entries have no Refurb_ row
        // at all. Code that maps one set to the other needs an explicit table and an answer for
        // items without a partner.
        registry.RegisterEnum<CollectionItem>(
            {{CollectionItem::Sunglasses, "Sunglasses"},
             {CollectionItem::CoolRoboToy, "CoolRoboToy"},
             {CollectionItem::CowboyHat, "CowboyHat"},
             {CollectionItem::YarrowinRecord, "YarrowinRecord"},
             {CollectionItem::Champagne, "Champagne"},
             {CollectionItem::Chickpeas, "Chickpeas"},
             {CollectionItem::Weed, "Weed"},
             {CollectionItem::TeddyBear, "TeddyBear"},
             {CollectionItem::PeloranTrophy1, "PeloranTrophy1"},
             {CollectionItem::PeloranTrophy2, "PeloranTrophy2"},
             {CollectionItem::PeloranTrophy3, "PeloranTrophy3"},
             {CollectionItem::PeloranTrophy4, "PeloranTrophy4"},
             {CollectionItem::PeloranTrophy5, "PeloranTrophy5"},
             {CollectionItem::Bong, "Bong"},
             {CollectionItem::Console, "Console"},
             {CollectionItem::BowlingShoes, "BowlingShoes"},
             {CollectionItem::Parrot1, "Parrot1"},
             {CollectionItem::Parrot2, "Parrot2"},
             {CollectionItem::Parrot3, "Parrot3"},
             {CollectionItem::Refurb_Sunglasses, "Refurb_Sunglasses"},
             {CollectionItem::Refurb_CoolRoboToy, "Refurb_CoolRoboToy"},
             {CollectionItem::Refurb_CowboyHat, "Refurb_CowboyHat"},
             {CollectionItem::Refurb_YarrowinRecord, "Refurb_YarrowinRecord"},
             {CollectionItem::Refurb_Champagne, "Refurb_Champagne"},
             {CollectionItem::Refurb_Chickpeas, "Refurb_Chickpeas"},
             {CollectionItem::Refurb_Weed, "Refurb_Weed"},
             {CollectionItem::Refurb_TeddyBear, "Refurb_TeddyBear"},
             {CollectionItem::Refurb_PeloranTrophy, "Refurb_PeloranTrophy"},
             {CollectionItem::DravikHead1, "DravikHead1"},
             {CollectionItem::DravikHead2, "DravikHead2"},
             {CollectionItem::DravikHead3, "DravikHead3"},
             {CollectionItem::DravikHead4, "DravikHead4"},
             {CollectionItem::DravikHead5, "DravikHead5"},
             {CollectionItem::DravikHead6, "DravikHead6"}});
        registry.RegisterEnum<UnlockSource>({{UnlockSource::Task, "Task"},
                                             {UnlockSource::AchievementTicks, "AchievementTicks"},
                                             {UnlockSource::GunRangeCourse, "GunRangeCourse"},
                                             {UnlockSource::Custom, "Custom"}});
        // The step number is part of each name. Inserting a step between State2_GunRange and
        // State3_Loadout would mean renaming the three later states in the enum and in both halves
        // of their rows, and any text stored under the old names would no longer match.
        registry.RegisterEnum<OnboardingState>(
            {{OnboardingState::State1_LevelSelect, "State1_LevelSelect"},
             {OnboardingState::State2_GunRange, "State2_GunRange"},
             {OnboardingState::State3_Loadout, "State3_Loadout"},
             {OnboardingState::State4_FamilyStarted, "State4_FamilyStarted"},
             {OnboardingState::State5_Done, "State5_Done"}});
        // Grades run from S down to F, the opposite direction to MissionRank, which is listed from
        // D up to S and has no F. The texts differ too: the top grade is "S" here and "SRank"
        // there, so a text from one enum never matches the other.
        registry.RegisterEnum<ShootingRangeGrade>({{ShootingRangeGrade::S, "S"},
                                                   {ShootingRangeGrade::A, "A"},
                                                   {ShootingRangeGrade::B, "B"},
                                                   {ShootingRangeGrade::C, "C"},
                                                   {ShootingRangeGrade::D, "D"},
                                                   {ShootingRangeGrade::F, "F"}});
        // The only header included from core/save is save_game_data.h. A save type split off into
        // a header of its own must stay reachable from it or be included above.
        registry.Register<CurrencyWallet>();
        registry.Register<InventoryItem>();
        registry.Register<GunInventoryItem>();
        registry.Register<PerkInventoryItem>();
        registry.Register<GunSkinSetInventoryItem>();
        registry.Register<Inventory>();
        registry.Register<LoadoutSlot>();
        registry.Register<Loadout>();
        // Entry types stand ahead of the records named after them: GunDataEntry before GunData,
        // MissionDataEntry before MissionData, UnlockDataEntry before UnlocksData. Entry and
        // record are separate types, so both lines are needed. MissionTaskData and OptionsData
        // have no such partner.
        registry.Register<GunDataEntry>();
        registry.Register<GunData>();
        registry.Register<MissionTime>();
        registry.Register<MissionDataEntry>();
        registry.Register<MissionData>();
        registry.Register<PerkDataEntry>();
        registry.Register<PerksData>();
        registry.Register<MissionTaskData>();
        registry.Register<UnlockDataEntry>();
        registry.Register<UnlocksData>();
        registry.Register<OptionsData>();
        registry.Register<TutorialData>();
        registry.Register<PlayerStats>();
        registry.Register<ShootingRangeDataEntry>();
        registry.Register<ShootingRangeCourseData>();
        registry.Register<AchievementDataEntry>();
        registry.Register<AchievementsData>();
        registry.Register<OnboardingData>();
        registry.Register<ArcadeScoreEntry>();
        registry.Register<PersistentArcadeData>();
        registry.Register<ArcadeModeSessionData>();
        registry.Register<LevelSummary::MissionSummaryInfo>();
        registry.Register<CurrentSessionData>();
        registry.Register<SaveGameData>();
    }

    // Input players, consumers, hand actions and controller handlers.
    {
        using namespace Grimhollow::Core::Input;
        registry.Register<HandActionMapping>();
        registry.Register<HandActionMap>();
        registry.Register<InputConsumer>();
        registry.Register<HandInput>();
        // Offset and ControllerOffset are nested in ControllerOffsets, which follows as the third.
        // Only a final s separates ControllerOffset from ControllerOffsets, so take care which of
        // the two a change is meant for.
        registry.Register<ControllerOffsets::Offset>();
        registry.Register<ControllerOffsets::ControllerOffset>();
        registry.Register<ControllerOffsets>();
    }

    // The player's tracked rig, the floating menus and the desktop fallbacks.
    {
        using namespace Grimhollow::Core::VR::Rig;
        // VrInteractor shares the Core::VR::Rig namespace with these types but is registered in
        // the laser pointer block further down.
        registry.Register<VrPlayerRig>();
        registry.Register<HeightOffsetBehaviour>();
        registry.Register<VrGuiFollower>();
        registry.Register<VrFpsAimBehaviour>();
        registry.Register<VrFpsMovementBehaviour>();
    }

    // The pointer's aim sensor and what it aims at.
    {
        using namespace Grimhollow::Gameplay::Sensors;
        // The Sensors namespace sits under Gameplay although the headers are in core/sensors; the
        // directive has to follow the namespace, not the folder.
        registry.Register<AimTarget>();
        registry.Register<MeshRendererEnableAimTargetFeedback>();
        registry.Register<AimSensor>();
    }

    // Start-up and the entry points the first scenes carry.
    {
        using namespace Grimhollow::Core;
        // These three are found in Core itself. A directive for Core does not open the namespaces
        // nested in it, such as Core::Input or Core::UI, which is why those have directives of
        // their own.
        registry.Register<CoreScene>();
        registry.Register<AutoStarter>();
        registry.Register<MainEntryPoint>();
    }

    // Physics stepping and the per-headset rendering settings.
    {
        using namespace Grimhollow::Core::Rendering;
        registry.Register<PhysicsSimulator>();
        // The levels are registered under their short names, so a setting written as "Medium"
        // instead of "Med" would match no text here.
        registry.RegisterEnum<FFRLevel>({{FFRLevel::None, "None"},
                                         {FFRLevel::Min, "Min"},
                                         {FFRLevel::Med, "Med"},
                                         {FFRLevel::High, "High"},
                                         {FFRLevel::Max, "Max"}});
        registry.Register<RenderingSettings>();
        registry.Register<RenderingSettingsSceneComponent>();
        registry.Register<CssVisualSettingsSceneComponent>();
        registry.Register<LightmappedLOD>();
        registry.Register<GrimhollowRenderPipelineAsset>();
        registry.Register<Screenshot>();
    }

    // Sound helpers (game parameters, sounds by the player's distance, switches, the music off)
    // and the small widgets: the build label with its manifest, the static screen, focus hiding.
    {
        using namespace Grimhollow::Utils;
        registry.Register<VellumDropdowns::WiseRtpc>();
        registry.Register<DistanceSfx::Sfx>();
        registry.Register<DistanceSfx>();
        registry.Register<SetWiseSwitchesOnTrellin>();
        registry.Register<TurnOffMusic>();
        // CloudBuildManifest belongs to the Debug namespace, which the Utils directive does not
        // cover, so it is named in full. Its registration here comes before RegisterDebugTypes
        // runs.
        registry.Register<Grimhollow::Debug::CloudBuildManifest>();
        registry.Register<BuildNumberDisplay>();
        registry.Register<TvStaticEffect>();
        registry.Register<DisableObjectOnVrFocusLost>();
    }

    // The laser pointer's UI: the pointing hand, the UI event module, canvases that follow the
    // pointing hand's camera or stand before the headset, and the buttons made for it.
    {
        // The types of this block come from three namespaces, Core::VR::Rig, Core::VR and Utils,
        // so they are written in full and not through a directive. VRCanvas has a capital R,
        // unlike VrCanvasEventCameraProvider beside it.
        registry.Register<Grimhollow::Core::VR::Rig::VrInteractor>();
        registry.Register<Grimhollow::Core::VR::VrInputModule>();
        registry.Register<Grimhollow::Core::VR::VrCanvasEventCameraProvider>();
        registry.Register<Grimhollow::Core::VR::VRCanvas>();
        registry.Register<Grimhollow::Utils::HoldChargeButton>();
        registry.Register<Grimhollow::Utils::HoverButton>();
        registry.Register<Grimhollow::Utils::BackButtonInvoker>();
    }

    // The menus' buttons with their look, the hover behaviours and the button-prompt texts.
    {
        using namespace Grimhollow::Core::UI;
        registry.Register<GrimhollowMenuButtonVisualizer>();
        registry.Register<GrimhollowMenuButton>();
        registry.Register<GrimhollowMenuChargeButton>();
        registry.Register<ScaleOnHoverBehaviour>();
        // Element is reached through its outer class, so the Core::UI directive alone would not
        // make the bare name visible.
        registry.Register<ColorChangeHoverBehaviour::Element>();
        registry.Register<ColorChangeHoverBehaviour>();
        registry.Register<AudioHoverBehaviour>();
        registry.Register<ButtonPromptFormatter>();
        registry.Register<PointerEventLogger>();
    }

    // The rooms built on the core, in the order of the game's subsystems.
    RegisterMissionTypes();
    // The subsystem functions take no argument, so they have to find the registry by themselves
    // and not through the local reference. They run after the core blocks, with the core types in
    // place. A new subsystem needs two edits: the include of its register_types.h and a call in
    // this list. A forgotten call still compiles, and the subsystem's types are then not
    // registered from here.
    RegisterCombatTypes();
    RegisterStoryTypes();
    RegisterScoringTypes();
    RegisterInGameUiTypes();
    RegisterHubTypes();
    RegisterShootingRangeTypes();
    // No preprocessor condition surrounds this call, so the debug registration has to be linked
    // into every build that contains this function.
    RegisterDebugTypes();
}

}  // namespace Grimhollow
