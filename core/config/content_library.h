#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/achievement.h"
#include "core/config/arcade_shop_config.h"
#include "core/config/bullet_impact_data_library.h"
#include "core/config/cool_shot_config.h"
#include "core/config/dialogue_lines_config.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/gameplay_dialogue_config.h"
#include "core/config/gun_info.h"
#include "core/config/icon_library.h"
#include "core/config/mission_config.h"
#include "core/config/new_game_config.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/config/shooting_range_course_config.h"
#include "core/config/unlock_config.h"
#include "engine/data/asset.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/material_reference.h"
#include "foundation/game_utils/quality_utils.h"
#include "foundation/scenes/scene_config.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Save {
class InventoryItem;
}

namespace Grimhollow::Config {

// Every gun definition, and a lookup by gun id built when the library loads.
class GunLibrary {
    SMELTRY_TYPE(GunLibrary, void)
  public:
    static void Describe(Smeltry::TypeBuilder<GunLibrary>& t);
    const std::vector<GunInfo>& Guns() const { return guns; }
    // Fails with "Invalid gun Id {0}" for an id no gun has.
    const GunInfo& GetGunInfo(int gunId) const;
    // Numbers each gun's levels and skins and fills the lookup; a second gun of one id fails.
    void Init();
    // Unloads every skin material of every gun.
    void CleanCachedContent();

    std::vector<GunInfo> guns;

  private:
    std::map<int, const GunInfo*> lookup;
};

class PerkLibrary {
  public:
    const std::vector<Smeltry::Ref<PerkConfig>>& Perks() const { return perks; }
    // Fails with "Invalid perk type {0}" for a type no perk has.
    PerkConfig* GetPerkConfig(PerkType perkType) const;
    void Init(const std::vector<Smeltry::Ref<PerkConfig>>& configs);

  private:
    std::vector<Smeltry::Ref<PerkConfig>> perks;
    std::map<PerkType, Smeltry::Ref<PerkConfig>> lookup;
};

class TasksLibrary {
  public:
    bool TryGetTask(const std::string& taskGuid, Gameplay::MissionTasks::IMissionTask*& task) const;
    void Init(const std::vector<Smeltry::Ref<MissionConfig>>& missions);

  private:
    std::map<std::string, std::weak_ptr<Gameplay::MissionTasks::IMissionTask>> lookup;
};

class AchievementsConfig : public Smeltry::Asset {
    SMELTRY_TYPE(AchievementsConfig, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<AchievementsConfig>& t);
    const std::vector<Achievement>& Achievements() const { return achievements; }
    bool TryGetAchievement(AchievementType type, const Achievement*& achievement) const;
    void Init();

    std::vector<Achievement> achievements;

  private:
    std::map<AchievementType, std::size_t> lookup;
};

struct SkinTone {
    Utils::MaterialReference normalSkinToneMaterialRef;
    Smeltry::Color skinToneColor = Smeltry::Color::white();
    Utils::MaterialReference zombieSkinToneMaterialRef;
    static void Describe(Smeltry::TypeBuilder<SkinTone>& t);
};

class SkinToneLibrary : public Smeltry::Asset {
    SMELTRY_TYPE(SkinToneLibrary, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<SkinToneLibrary>& t);
    int SkinToneCount() const { return static_cast<int>(skinTones.size()); }
    // Each fails with "No skin tone exists for index {0}" outside 0 to count - 1.
    Smeltry::Color GetSkinToneColorFromIndex(int index) const;
    Smeltry::MaterialAsset* GetNormalSkinToneMaterialFromIndex(int index);
    Smeltry::MaterialAsset* GetZombieSkinToneMaterialFromIndex(int index);
    void CleanCachedContent();

    std::vector<SkinTone> skinTones;

  private:
    SkinTone& At(int index);
    const SkinTone& At(int index) const;
};

enum class CutsceneId : std::int32_t {
    CharacterIntroduction = 1,
    InvitationIntroduction = 2,
    Gh100Complete = 3
};

struct CutsceneConfig {
    Utils::QualityConfig::Levels qualitySetting = Utils::QualityConfig::Levels::Quest;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> sceneConfig;
    static void Describe(Smeltry::TypeBuilder<CutsceneConfig>& t);
};

struct CutsceneEntry {
    std::vector<CutsceneConfig> cutsceneConfigs;
    // The scene set for the active quality tier. The tier map is built on first use: a tier served
    // by two configurations fails with "Scene Quality Conflict: {0} is assigned to multiple phases.",
    // and a tier none serves fails with a missing-key error.
    Tarsk::SceneMagic::SceneConfig* GetConfig();
    static void Describe(Smeltry::TypeBuilder<CutsceneEntry>& t);

  private:
    bool built = false;
    std::map<Utils::QualityConfig::Levels, Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>> byLevel;
};

struct CutsceneLibrary {
    CutsceneEntry characterIntroduction;
    CutsceneEntry invitationalIntroduction;
    CutsceneEntry gh100Complete;
    // Any other id fails with an argument-out-of-range error naming "cutsceneId".
    Tarsk::SceneMagic::SceneConfig* GetCutsceneSceneConfig(CutsceneId cutsceneId);
    static void Describe(Smeltry::TypeBuilder<CutsceneLibrary>& t);
};

// Every spoken line by id, and the subtitle key of each line's sound event.
struct DialogueLibrary {
    std::vector<Smeltry::Ref<DialogueLinesConfig>> dialogueLinesConfigs;
    // Files every line under its id. A second line of one id logs "Duplicate DialogueLine ID
    // detected: {0} from DialogueLinesconfig : {1}" and the first stays.
    void Init();
    // The line of the id; none when the library does not hold it.
    const Dialogue::DialogueLine* FindLine(std::uint32_t id) const;
    // The line of the id; an id the library does not hold fails with a missing-key error.
    const Dialogue::DialogueLine& GetDialogueFromId(std::uint32_t id) const;
    // The localisation key of a line's subtitle: its sound event's name in lower case, with
    // "play_play" made "play", "gh100" made "GH100" and "play_dia_cut_boss_" made "dia_cut_boss_",
    // in that order. An event the loaded banks do not name fails with a missing-key error.
    std::string GetSonorelIDNameByID(std::uint32_t eventId) const;
    // The same written into `key`, which keeps its room from one call to the next.
    void GetSonorelIDNameByID(std::uint32_t eventId, std::string& key) const;
    // Every line by id.
    std::map<std::uint32_t, const Dialogue::DialogueLine*> GetAllDialogueLines() const;
    // Sound-event id to the event's name, the first name of an id winning; read again from the
    // sound engine whenever its loaded banks have changed.
    const std::map<std::uint32_t, std::string>& SonorelIDs() const;
    static void Describe(Smeltry::TypeBuilder<DialogueLibrary>& t);

  private:
    struct Where {
        Smeltry::Ref<DialogueLinesConfig> config;
        std::size_t index = 0;
    };
    std::map<std::uint32_t, Where> lookup;
    mutable std::map<std::uint32_t, std::string> sonorelIDs;
    mutable std::uint64_t sonorelBanksVersion = 0;
};

// The root of all designer configuration, read-only while the game runs. Its lookups are built
// when the record loads, in a fixed order; a key given twice fails the load.
class ContentLibrary : public Smeltry::Asset {
    SMELTRY_TYPE(ContentLibrary, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<ContentLibrary>& t);

    void OnAfterDeserialize();
    // The perk icon of a perk item; none for every other item and for no item.
    bool GetSprite(const Save::InventoryItem* item, SpriteReference& sprite) const;
    // The gun's or perk's display name for a gun or perk item; empty for anything else.
    std::string GetItemDisplayName(const Save::InventoryItem* item) const;
    // Releases the cached materials: the skin tones', then every gun skin's.
    void CleanCachedContent();

    Config::SkinToneLibrary* SkinToneLibrary() const { return skinToneLibrary.Get(); }
    Config::IconLibrary& IconLibrary() { return iconLibrary; }
    Config::GunLibrary& GunLibrary() { return gunLibrary; }
    const Config::GunLibrary& GunLibrary() const { return gunLibrary; }
    const Config::PerkLibrary& PerkLibrary() const { return perkLibrary; }
    const Config::TasksLibrary& TasksLibrary() const { return tasksLibrary; }
    const std::vector<Smeltry::Ref<UnlockConfig>>& UnlockConfigs() const { return unlocksConfigs; }
    const std::vector<Smeltry::Ref<PerkConfig>>& PerkConfigs() const { return perkConfigs; }
    Config::NewGameConfig* NewGameConfig() const { return newGameConfig.Get(); }
    Config::CoolShotConfig* CoolShotConfig() const { return coolShotConfig.Get(); }
    Smeltry::Trellin* CurrencyLootNode() const { return currencyLootNode.Get(); }
    Config::AchievementsConfig* AchievementsConfig() const { return achievementsConfig.Get(); }
    const std::vector<Smeltry::Ref<ShootingRangeCourseConfig>>& GunRangeConfigs() const {
        return gunRangeConfigs;
    }
    Config::BulletImpactDataLibrary* BulletImpactDataLibrary() const { return bulletImpactDataLibrary.Get(); }
    Tarsk::SceneMagic::SceneConfig* HubSceneConfig() const { return hubSceneConfig.Get(); }
    Tarsk::SceneMagic::SceneConfig* LandingPageSceneConfig() const { return landingPageSceneConfig.Get(); }
    Tarsk::SceneMagic::SceneConfig* LevelSummarySceneConfig() const { return levelSummarySceneConfig.Get(); }
    Config::CutsceneLibrary& CutsceneLibrary() { return cutsceneLibrary; }
    const std::vector<Smeltry::Ref<MissionConfig>>& MissionConfigs() const { return missionConfigs; }
    DialoguePoolCollection* HubDialoguePools() const { return hubDialoguePools.Get(); }
    DialoguePoolCollection* GlobalGameplayDialogues() const { return globalGameplayDialogues.Get(); }
    Config::GameplayDialogueConfig* GameplayDialogueConfig() const { return gameplayDialogueConfig.Get(); }
    const Config::DialogueLibrary& DialogueLibrary() const { return dialogueLibrary; }
    MissionConfig* ArcadeTutorialMissionConfig() const { return arcadeTutorialMissionConfig.Get(); }
    MissionConfig* ArcadeInitialMissionConfig() const { return arcadeInitialMissionConfig.Get(); }
    Tarsk::SceneMagic::SceneConfig* ArcadeLandingPageSceneConfig() const {
        return arcadeLandingPageSceneConfig.Get();
    }
    Tarsk::SceneMagic::SceneConfig* ArcadeLevelSummarySceneConfig() const {
        return arcadeLevelSummarySceneConfig.Get();
    }
    // The shop's stages in visit order; the run's stage index picks one.
    const std::vector<Smeltry::Ref<ArcadeStageConfig>>& ArcadeShopStageConfigs() const {
        return arcadeShopStageConfigs;
    }
    int ArcadeModeStartingTP() const { return arcadeModeStartingTP; }
    int ArcadeModeStartingTime() const { return arcadeModeStartingTime; }
    int ArcadeModeStartingMedPacks() const { return arcadeModeStartingMedPacks; }

  private:
    Smeltry::Ref<Config::SkinToneLibrary> skinToneLibrary;
    Config::IconLibrary iconLibrary;
    Config::GunLibrary gunLibrary;
    Config::PerkLibrary perkLibrary;
    Config::TasksLibrary tasksLibrary;
    std::vector<Smeltry::Ref<UnlockConfig>> unlocksConfigs;
    std::vector<Smeltry::Ref<PerkConfig>> perkConfigs;
    Smeltry::Ref<Config::NewGameConfig> newGameConfig;
    Smeltry::Ref<Config::CoolShotConfig> coolShotConfig;
    Smeltry::Ref<Smeltry::Trellin> currencyLootNode;
    Smeltry::Ref<Config::AchievementsConfig> achievementsConfig;
    std::vector<Smeltry::Ref<ShootingRangeCourseConfig>> gunRangeConfigs;
    Smeltry::Ref<Config::BulletImpactDataLibrary> bulletImpactDataLibrary;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> hubSceneConfig;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> landingPageSceneConfig;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> levelSummarySceneConfig;
    Config::CutsceneLibrary cutsceneLibrary;
    std::vector<Smeltry::Ref<MissionConfig>> missionConfigs;
    Smeltry::Ref<DialoguePoolCollection> hubDialoguePools;
    Smeltry::Ref<DialoguePoolCollection> globalGameplayDialogues;
    Smeltry::Ref<Config::GameplayDialogueConfig> gameplayDialogueConfig;
    Config::DialogueLibrary dialogueLibrary;
    Smeltry::Ref<MissionConfig> arcadeTutorialMissionConfig;
    Smeltry::Ref<MissionConfig> arcadeInitialMissionConfig;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> arcadeLandingPageSceneConfig;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> arcadeLevelSummarySceneConfig;
    std::vector<Smeltry::Ref<ArcadeStageConfig>> arcadeShopStageConfigs;
    int arcadeModeStartingTP = 0;
    int arcadeModeStartingTime = 0;
    int arcadeModeStartingMedPacks = 0;
};

}  // namespace Grimhollow::Config
