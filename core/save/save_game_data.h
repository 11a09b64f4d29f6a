#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/save/achievements_data.h"
#include "core/save/current_session_data.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/loadout.h"
#include "core/save/mission_data.h"
#include "core/save/mission_task_data.h"
#include "core/save/onboarding_data.h"
#include "core/save/options_data.h"
#include "core/save/perks_data.h"
#include "core/save/persistent_arcade_data.h"
#include "core/save/player_stats.h"
#include "core/save/save_content.h"
#include "core/save/shooting_range_course_data.h"
#include "core/save/tutorial_data.h"
#include "core/save/unlocks_data.h"
#include "engine/async/callback_flag.h"
#include "engine/async/task.h"
#include "engine/object/lifetime_token.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

class ICloudDirectorySource;

// The player's whole progress: one record per process, filled from "save.json" at start-up and
// changed in place by every part of the game. Whoever changes something that must survive calls
// Save, which writes the whole record.
class SaveGameData {
    SMELTRY_TYPE(SaveGameData, void)
  public:
    static constexpr const char* SAVE_FILENAME = "save.json";
    // Files larger than this are not save games of ours; they are refused before parsing.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
    // Builds the configuration view when the start-up flow needs it, frames after it started.
    using ContentSource = std::function<SaveContent()>;

    SaveGameData() = default;
    virtual ~SaveGameData() = default;
    SaveGameData(const SaveGameData&) = delete;
    SaveGameData& operator=(const SaveGameData&) = delete;

    static SaveGameData* Instance();
    // Starts every test case from a fresh record.
    static void ResetInstance();

    bool IsArcadeMode() const { return currentSessionData.ArcadeModeSessionData()->IsArcadeMode(); }
    // In arcade mode these three are the run's own records.
    Save::Inventory& Inventory();
    Save::GunData& GunData();
    Save::Loadout& Loadout();
    Save::MissionData& MissionData() { return missionData; }
    Save::PerksData& PerksData() { return perksData; }
    Save::MissionTaskData& MissionTaskData() { return missionTaskData; }
    Save::UnlocksData& UnlocksData() { return unlocksData; }
    Save::OptionsData& OptionsData() { return optionsData; }
    Save::TutorialData& TutorialData() { return tutorialData; }
    Save::PlayerStats& PlayerStats() { return playerStats; }
    Save::ShootingRangeCourseData& ShootingRangeData() { return shootingRangeData; }
    Save::AchievementsData& AchievementsData() { return achievementsData; }
    Save::OnboardingData& OnboardingData() { return onboardingData; }
    Save::PersistentArcadeData& PersistentArcadeData() { return persistentArcadeData; }
    Save::CurrentSessionData& CurrentSessionData() { return currentSessionData; }
    // The saved inventory and loadout, whatever mode is on.
    Save::Inventory& SavedInventory() { return inventory; }
    Save::Loadout& SavedLoadout() { return loadout; }
    Save::GunData& SavedGunData() { return gunData; }

    bool HasCloudDirectory() const { return hasCloudDirectory; }
    const std::string& CloudSaveDirectory() const { return cloudSaveDirectory; }
    std::string LocalSaveFilePath() const;
    std::string CloudSaveFilePath() const;
    // The file every read and write uses.
    std::string SaveFilePath() const { return hasCloudDirectory ? CloudSaveFilePath() : LocalSaveFilePath(); }
    // True once the record holds the player's progress (read from the file) or a new game; saves
    // asked for before then are refused, so they cannot replace the file with empty progress.
    bool IsLoaded() const { return isLoaded; }
    bool IsStartUpComplete() const { return isStartUpComplete; }

    // Asks the platform for the cloud directory, then loads the file or makes a new game. Returns
    // at once; the record is ready frames later.
    void LoadOrCreateNewGame(ContentSource content, std::shared_ptr<ICloudDirectorySource> cloud);
    // The same with the content library, and the platform's online service for the directory.
    void LoadOrCreateNewGame(Config::ContentLibrary& library);
    void Load();
    // Load's work on a text in hand: fill, run the loaded handlers, validate; throws on any fault.
    void LoadFromText(std::string_view text);
    void Save();
    // Save for callers that must go on when the disk refuses the file (the end of a mission goes to
    // its summary): the failure is logged, the record stays in memory, and the next save writes it
    // whole. False when the file could not be written.
    bool TrySave();
    void NewGame(const SaveContent& content);
    void ResetGame(const SaveContent& content);
    void Init(const SaveContent& content);
    void SetupDefaultInventory(const SaveContent& content);
    void NewGame(Config::ContentLibrary& library) { NewGame(SaveContent::From(library)); }
    void ResetGame(Config::ContentLibrary& library) { ResetGame(SaveContent::From(library)); }
    void Init(Config::ContentLibrary& library) { Init(SaveContent::From(library)); }
    void SetupDefaultInventory(Config::ContentLibrary& library) {
        SetupDefaultInventory(SaveContent::From(library));
    }

    // The record's text as Save writes it.
    std::string ToJson();
    // Fills the record from a text (no handlers, no validators); throws FormatException.
    void FromJson(std::string_view text);

    static void Describe(Smeltry::TypeBuilder<SaveGameData>& t);

  private:
    static Smeltry::Task<> LoadOrCreateNewGameAsync(ContentSource content,
                                                    std::shared_ptr<ICloudDirectorySource> cloud,
                                                    Smeltry::CallbackFlag received);
    void FinishStartUp(const SaveContent& content);
    // Loads the local file after the cloud file failed to load and puts a copy in the cloud file's
    // place (the unreadable one kept as a backup). False, with the reason logged, when the local
    // file cannot be loaded either.
    bool LoadLocalInsteadOfCloud();
    // Every saved sub-record back to its constructor's state, in the order a new game makes them.
    void ClearSavedRecords();
    // Moves an unreadable file aside before a new game replaces it, and says where.
    void KeepUnreadableFile();
    void RunLoadedHandlersAndValidators();

    Save::Inventory inventory;
    Save::GunData gunData;
    Save::MissionData missionData;
    Save::PerksData perksData;
    Save::MissionTaskData missionTaskData;
    Save::UnlocksData unlocksData;
    Save::Loadout loadout;
    Save::OptionsData optionsData;
    Save::TutorialData tutorialData;
    Save::PlayerStats playerStats;
    Save::ShootingRangeCourseData shootingRangeData;
    Save::AchievementsData achievementsData;
    Save::OnboardingData onboardingData;
    Save::PersistentArcadeData persistentArcadeData;
    Save::CurrentSessionData currentSessionData;
    bool hasCloudDirectory = false;
    std::string cloudSaveDirectory;
    bool isLoaded = false;
    bool isStartUpComplete = false;
    // The start-up flow waits for the cloud's answer; it must not finish into a record reset since.
    Smeltry::LifetimeToken lifetime;
};

}  // namespace Grimhollow::Save
