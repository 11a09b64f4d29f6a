#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/audio_bank_reference.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/external_types.h"
#include "core/config/i_mission_task.h"
#include "core/config/mission_rank_config.h"
#include "core/config/noob_flags.h"
#include "core/config/override_loadout.h"
#include "core/config/phases_config.h"
#include "core/config/quality_config.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/scenes/scene_config.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// One mission as designed: its identity, presentation, flags, boards, music, phases, tasks, how it
// unlocks, its rank thresholds, an optional enforced loadout and its dialogue.
class MissionConfig : public Smeltry::Asset {
    SMELTRY_TYPE(MissionConfig, Smeltry::Asset)
  public:
    using SceneConfigs = std::vector<Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>>;

    // A new mission gets a fresh GUID; its file overwrites it.
    MissionConfig();

    static void Describe(Smeltry::TypeBuilder<MissionConfig>& t);

    // The mission's identity in the save (the record's own field, not the file's GUID).
    const std::string& Guid() const { return guid; }
    const std::string& MissionTournamentId() const { return missionTournamentId; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& AddressText() const { return addressText; }
    const SpriteReference& MissionPreviewSprite() const { return missionPreviewSprite; }
    const SpriteReference& LockedMissionPreviewSprite() const { return lockedMissionPreviewSprite; }
    bool IsTutorial() const { return isTutorial; }
    bool IsInvitational() const { return isInvitational; }
    bool IsMainStory() const { return isMainStory; }
    bool ShouldIncreaseOnboardingStateOnCompletion() const {
        return shouldIncreaseOnboardingStateOnCompletion;
    }
    Save::OnboardingState StateRequiredToAdvance() const { return stateRequiredToAdvance; }
    // An unlock configuration record, or null.
    const Smeltry::Ref<Smeltry::Asset>& SkinUnlockedOnFullTicked() const { return skinUnlockedOnFullTicked; }
    const std::string& LeaderboardApiName() const { return leaderboardApiName; }
    const std::string& EventLeaderboardApiName() const { return eventLeaderboardApiName; }
    const Utils::VellumDropdowns::WiseState& LevelMusicState() const { return levelMusicState; }
    const Utils::VellumDropdowns::WiseState& FirstNodeMusicState() const { return firstNodeMusicState; }
    const Utils::VellumDropdowns::WiseState& DeathNodeMusicState() const { return deathNodeMusicState; }
    const Utils::VellumDropdowns::WiseState& QuitMissionMusicState() const { return quitMissionMusicState; }
    const std::vector<AudioBankReference>& LoadedAudioBanks() const { return loadedAudioBanks; }
    const std::vector<std::shared_ptr<Gameplay::MissionTasks::IMissionTask>>& MissionTasks() const {
        return missionTasks;
    }
    Config::UnlockStrategy UnlockStrategy() const { return unlockStrategy; }
    const Config::MissionRankConfig& MissionRankConfig() const { return missionRankConfig; }
    bool EnforceLoadout() const { return enforceLoadout; }
    const Save::OverrideLoadout& OverrideLoadout() const { return overrideLoadout; }
    const Smeltry::Ref<DialoguePoolCollection>& MissionGameplayDialogue() const {
        return missionGameplayDialogue;
    }
    bool CanPlayTriggerDialogue() const { return canPlayTriggerDialogue; }
    unsigned int CheckpointVersion() const { return checkpointVersion; }

    // The time limit of the first time-trial task; 0 when the mission has none.
    float GetMissionTargetTime() const;
    // True when every bit of `flags` is set for the mission.
    bool HasNoobFlag(NoobFlags flags) const;
    // The phases for the given quality tier. The tier-to-phases table is built on first use; a tier
    // claimed by two phase configurations, or one that no configuration claims, fails.
    const SceneConfigs& GetPhasesByQuality(Utils::QualityConfig::Levels activeLevel);

    std::string guid;
    std::string missionTournamentId;
    NoobFlags missionNoobFlags = NoobFlags::None;
    std::string displayName;
    std::string addressText;
    SpriteReference missionPreviewSprite;
    SpriteReference lockedMissionPreviewSprite;
    bool isTutorial = false;
    bool isInvitational = false;
    bool isMainStory = false;
    bool shouldIncreaseOnboardingStateOnCompletion = false;
    Save::OnboardingState stateRequiredToAdvance{};
    Smeltry::Ref<Smeltry::Asset> skinUnlockedOnFullTicked;
    std::string leaderboardApiName;
    std::string eventLeaderboardApiName;
    Utils::VellumDropdowns::WiseState levelMusicState;
    Utils::VellumDropdowns::WiseState firstNodeMusicState;
    Utils::VellumDropdowns::WiseState deathNodeMusicState;
    Utils::VellumDropdowns::WiseState quitMissionMusicState;
    std::vector<AudioBankReference> loadedAudioBanks;
    std::vector<PhasesConfig> phasesConfigs;
    std::vector<std::shared_ptr<Gameplay::MissionTasks::IMissionTask>> missionTasks;
    Config::UnlockStrategy unlockStrategy{};
    Config::MissionRankConfig missionRankConfig;
    bool enforceLoadout = false;
    Save::OverrideLoadout overrideLoadout;
    Smeltry::Ref<DialoguePoolCollection> missionGameplayDialogue;
    bool canPlayTriggerDialogue = true;
    unsigned int checkpointVersion = 0;
    float targetTime = -1;

  private:
    std::optional<std::map<Utils::QualityConfig::Levels, SceneConfigs>> phases;
};

}  // namespace Grimhollow::Config
