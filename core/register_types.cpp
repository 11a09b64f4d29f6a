#include "core/register_types.h"

#include "core/config/abstract_mission_task.h"
#include "core/config/audio_bank_reference.h"
#include "core/config/bullet_impact_data_library.h"
#include "core/config/button_prompt.h"
#include "core/config/button_prompt_collection.h"
#include "core/config/collider_surface_material.h"
#include "core/config/dialogue_line.h"
#include "core/config/dialogue_lines_config.h"
#include "core/config/dialogue_pool.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/gameplay_dialogue_config.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/config/mission_config.h"
#include "core/config/mission_rank.h"
#include "core/config/mission_rank_config.h"
#include "core/config/noob_flags.h"
#include "core/config/override_loadout.h"
#include "core/config/phases_config.h"
#include "core/config/quality_config.h"
#include "core/config/slot_type.h"
#include "core/config/sprite_reference.h"
#include "core/config/time_trial_mission_task.h"
#include "core/config/tips_config.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

void RegisterCoreTypes() {
    [[maybe_unused]] auto& registry = Smeltry::TypeRegistry::Instance();

    // Mission, bullet impact, dialogue, icon and prompt configuration records.
    {
        using namespace Grimhollow::Config;
        using Utils::QualityConfig;
        using Utils::VellumDropdowns;
        using Gameplay::ColliderSurfaceMaterial;
        using Hub::UI::Loadout::SlotType;
        registry.Register<SpriteReference>();
        registry.Register<AudioBankReference>();
        registry.Register<VellumDropdowns::WiseEvent>();
        registry.Register<VellumDropdowns::StatePair>();
        registry.Register<VellumDropdowns::WiseState>();
        registry.Register<VellumDropdowns::SwitchPair>();
        registry.Register<VellumDropdowns::WiseSwitch>();
        registry.RegisterEnum<QualityConfig::Levels>(
            {{QualityConfig::Levels::Quest, "Quest"}, {QualityConfig::Levels::Quest2, "Quest2"}, {QualityConfig::Levels::PC, "PC"}});
        registry.RegisterEnum<NoobFlags>({{NoobFlags::None, "None"},
                                          {NoobFlags::Apprentice, "Apprentice"},
                                          {NoobFlags::Upgrade, "Upgrade"},
                                          {NoobFlags::Adrenaline, "Adrenaline"},
                                          {NoobFlags::Wheels, "Wheels"}});
        registry.RegisterEnum<MissionRank>({{MissionRank::DRank, "DRank"},
                                            {MissionRank::CRank, "CRank"},
                                            {MissionRank::BRank, "BRank"},
                                            {MissionRank::ARank, "ARank"},
                                            {MissionRank::SRank, "SRank"}});
        registry.Register<PhasesConfig>();
        registry.Register<MissionRankConfig>();
        registry.Register<Gameplay::MissionTasks::IMissionTask>();
        registry.Register<Gameplay::MissionTasks::AbstractMissionTask>();
        registry.Register<Gameplay::MissionTasks::TimeTrialMissionTask>();
        registry.Register<Save::OverrideLoadout>();
        registry.Register<Dialogue::DialogueLine>();
        registry.Register<DialogueLinesConfig>();
        registry.Register<Dialogue::DialoguePool>();
        registry.Register<DialoguePoolCollection>();
        registry.Register<GameplayDialogueConfig::EventConfig>();
        registry.Register<GameplayDialogueConfig>();
        registry.Register<MissionConfig>();
        registry.RegisterEnum<ColliderSurfaceMaterial>({{ColliderSurfaceMaterial::Default, "Default"},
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
        registry.RegisterEnum<SlotType>({{SlotType::PrimaryGunSlot, "PrimaryGunSlot"},
                                         {SlotType::SecondaryGunSlot, "SecondaryGunSlot"},
                                         {SlotType::PerkSlot1, "PerkSlot1"},
                                         {SlotType::PerkSlot2, "PerkSlot2"}});
    }
}

}  // namespace Grimhollow
