/*
 * Owns the single save record and its life cycle: finding the save file, loading and validating
 * it, reconciling it with the game's content, and writing it back. Start-up waits for the cloud
 * directory answer, then FinishStartUp chooses between the cloud file, the local file and a new
 * game. Both loading and creating a game end with Init, which fits the saved records to the
 * current configuration. The isLoaded flag guards the path to disk: Save refuses to write until a
 * load or NewGame has completed.
 */
#include "core/save/save_game_data.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "core/save/cloud_directory_source.h"
#include "core/save/save_file.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/data/json_utility.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "foundation/reflection/reflection_utils.h"

namespace Grimhollow::Save {

namespace fs = std::filesystem;
using Tarsk::Utils::Reflection::ReflectionUtils;

namespace {

// A function-local static, so the holder is constructed on first use and does not depend on the
// initialization order of other globals.
std::unique_ptr<SaveGameData>& Holder() {
    static std::unique_ptr<SaveGameData> instance;
    return instance;
}

// A save names its shared records by type; only these four may be made from a file.
bool MayCreateFromFile(const Smeltry::TypeInfo& type) {
    auto& registry = Smeltry::TypeRegistry::Instance();
    // Types are compared by address, which relies on the registry holding one TypeInfo per type. A
    // new kind of shared record has to be added here before a save containing it can be read.
    return &type == registry.Find<GunInventoryItem>() || &type == registry.Find<PerkInventoryItem>() ||
           &type == registry.Find<GunSkinSetInventoryItem>() || &type == registry.Find<LoadoutSlot>();
}

std::string JoinPath(const std::string& directory, const std::string& file) {
    // An empty directory gives the bare file name; joining it with the slash would point at the
    // filesystem root instead.
    return directory.empty() ? file : directory + "/" + file;
}

}  // namespace

// Creates the record on first use. The pointer is valid until ResetInstance.
SaveGameData* SaveGameData::Instance() {
    auto& instance = Holder();
    if (!instance) instance = std::make_unique<SaveGameData>();
    return instance.get();
}

// Destroys the record, so pointers and references obtained earlier dangle; the next Instance call
// starts with a fresh, unloaded one.
void SaveGameData::ResetInstance() {
    Holder().reset();
}

// In arcade mode this and the next two accessors hand out the session's records, so changes made
// through them do not reach the saved ones. Code in this class that must work on the saved records
// uses the fields directly.
Save::Inventory& SaveGameData::Inventory() {
    return IsArcadeMode() ? currentSessionData.ArcadeModeSessionData()->Inventory() : inventory;
}

Save::GunData& SaveGameData::GunData() {
    return IsArcadeMode() ? currentSessionData.ArcadeModeSessionData()->GunData() : gunData;
}

Save::Loadout& SaveGameData::Loadout() {
    return IsArcadeMode() ? currentSessionData.ArcadeModeSessionData()->Loadout() : loadout;
}

std::string SaveGameData::LocalSaveFilePath() const {
    return JoinPath(Smeltry::Application::persistentDataPath(), SAVE_FILENAME);
}

std::string SaveGameData::CloudSaveFilePath() const {
    return JoinPath(cloudSaveDirectory, SAVE_FILENAME);
}

// Starts the load and returns without waiting for it. Either branch must raise the flag, since the
// coroutine does not go on until it is raised.
void SaveGameData::LoadOrCreateNewGame(ContentSource content, std::shared_ptr<ICloudDirectorySource> cloud) {
    const Smeltry::CallbackFlag received;
    if (cloud != nullptr && cloud->IsAvailable()) {
        cloud->RequestDirectory([received](const CloudDirectoryAnswer& answer) {
            // The answer may come later, so the record is fetched anew instead of capturing this,
            // which could have been destroyed by ResetInstance.
            SaveGameData* save = Instance();
            if (answer.isError) {
                Smeltry::Debug::LogError("Error retrieving cloud directory:" + answer.errorMessage);
                save->hasCloudDirectory = false;
            } else {
                save->cloudSaveDirectory = answer.path;
                save->hasCloudDirectory = true;
            }
            // Raised after the directory fields are set, because the waiting flow reads them as
            // soon as it resumes. An error raises it too, so start-up carries on with the local
            // file.
            received.Raise();
        });
    } else {
        hasCloudDirectory = false;
        received.Raise();
    }
    LoadOrCreateNewGameAsync(std::move(content), std::move(cloud), received).Forget(lifetime);
}

void SaveGameData::LoadOrCreateNewGame(Config::ContentLibrary& library) {
    // The library is an engine object: held by handle until the flow needs it.
    const Smeltry::Ref<Config::ContentLibrary> handle(&library);
    LoadOrCreateNewGame(
        [handle] {
            // The library may have been destroyed while the flow waited. The exception is thrown
            // inside the coroutine's try block, so it ends in the same log and quit as other
            // start-up failures.
            Config::ContentLibrary* current = handle.Get();
            if (current == nullptr) throw Smeltry::MissingReferenceException("The content library is gone");
            return SaveContent::From(*current);
        },
        std::make_shared<OnlineServiceCloudDirectory>());
}

Smeltry::Task<> SaveGameData::LoadOrCreateNewGameAsync(ContentSource content,
                                                       std::shared_ptr<ICloudDirectorySource> cloud,
                                                       Smeltry::CallbackFlag received) {
    (void)cloud;  // kept alive until its answer has arrived
    co_await received.Wait();
    // The record is looked up again after the wait: nothing of it is held across frames.
    try {
        // The content view is built only now, after the wait, so its raw pointers are not held
        // across frames.
        Instance()->FinishStartUp(content());
    } catch (const std::exception& e) {
        // A game that can neither read nor write the player's progress would lose whatever is
        // played from here on, so start-up stops. The error still ends the flow, which makes the
        // exit code say so.
        Smeltry::Debug::LogError(
            std::string("The save game could not be loaded or made, so the game cannot start: ") + e.what());
        Smeltry::Application::Quit();
        throw;
    }
}

// Picks the save to use. With no file at all it makes a new game; with just a local file and a
// usable cloud directory it first copies the local one there; then it loads, falling back to the
// local file and finally to a new game.
void SaveGameData::FinishStartUp(const SaveContent& content) {
    std::error_code ignored;
    // The error_code overloads make a failed query count as "not found" instead of throwing.
    const bool localFound = fs::is_regular_file(LocalSaveFilePath(), ignored);
    bool cloudFound = hasCloudDirectory && fs::is_regular_file(CloudSaveFilePath(), ignored);
    // A missing directory is created up front so that later copies and saves have somewhere to go.
    // If that fails, cloud use is switched off and the choice below rests on the local file alone.
    if (hasCloudDirectory && !fs::is_directory(cloudSaveDirectory, ignored)) {
        std::error_code error;
        fs::create_directories(cloudSaveDirectory, error);
        if (error) {
            Smeltry::Debug::LogError("Could not create the cloud save directory " + cloudSaveDirectory +
                                     ": " + error.message());
            hasCloudDirectory = false;
            cloudFound = false;
        }
    }
    if (!localFound && !cloudFound) {
        ResetGame(content);
        Smeltry::Debug::Log("No save game was found; a new game was saved to " + SaveFilePath());
        isStartUpComplete = true;
        return;
    }
    bool cloudIsLocalCopy = false;
    // The early return above has ruled out the case of no file, so a missing cloud file means the
    // local one exists and can be copied.
    if (!cloudFound && hasCloudDirectory) {
        try {
            // Never a plain copy to the final name: one cut short would hide the intact local file.
            SaveFile::CopyAtomically(LocalSaveFilePath(), CloudSaveFilePath(), kMaxFileBytes);
            // Remembered because both files now hold the same text: if the copy fails to load,
            // reading the local file would fail the same way.
            cloudIsLocalCopy = true;
            Smeltry::Debug::Log("Copied the local save game " + LocalSaveFilePath() +
                                " to the cloud directory");
        } catch (const std::exception& e) {
            // Keep playing on the local file rather than lose it.
            Smeltry::Debug::LogError(std::string("Could not copy the save game to the cloud directory: ") +
                                     e.what());
            hasCloudDirectory = false;
        }
    }
    try {
        Load();
        Smeltry::Debug::Log("Loaded the save game from " + SaveFilePath());
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError("Failed to load save game.");
        Smeltry::Debug::LogError(e.what());
        // A broken cloud file beside a local one that was not just copied there: the local one may
        // still hold the player's progress, and is tried before anything is replaced.
        const bool localMayHelp = hasCloudDirectory && localFound && !cloudIsLocalCopy;
        // The local file is tried only when it may differ from the one that failed. For example, a
        // broken cloud file beside an older local file leads to LoadLocalInsteadOfCloud, while a
        // broken local file with no cloud directory goes straight to a new game.
        if (!localMayHelp || !LoadLocalInsteadOfCloud()) {
            Smeltry::Debug::Log("Creating a new save game");
            // Must come before ResetGame, whose save would overwrite the unreadable file. If the
            // backup fails, the exception skips the reset and stops start-up.
            KeepUnreadableFile();
            ResetGame(content);
            Smeltry::Debug::Log("The new game was saved to " + SaveFilePath());
            isStartUpComplete = true;
            return;
        }
    }
    // Reached only with a loaded record; the new-game paths returned earlier because NewGame has
    // already called Init.
    Init(content);
    isStartUpComplete = true;
}

// Returns true once the local file is loaded, even if the cloud file could not be replaced
// afterwards. On false the records may be partly filled and isLoaded is still off; the caller then
// resets the game, which clears them.
bool SaveGameData::LoadLocalInsteadOfCloud() {
    const std::string local = LocalSaveFilePath();
    try {
        // Nothing the broken file's partial read left behind may survive into the loaded record.
        ClearSavedRecords();
        LoadFromText(SaveFile::ReadAll(local, kMaxFileBytes));
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError("The local save game " + local + " could not be loaded either: " + e.what());
        return false;
    }
    Smeltry::Debug::Log("Loaded the local save game from " + local + " instead of the unreadable cloud one");
    try {
        // The broken cloud file is moved aside before the good local text takes its name. If the
        // move throws, the copy is skipped.
        KeepUnreadableFile();
        SaveFile::CopyAtomically(local, CloudSaveFilePath(), kMaxFileBytes);
    } catch (const std::exception& e) {
        // This run saves to the local file; a cloud file still in place is left untouched.
        Smeltry::Debug::LogError(std::string("The cloud save game could not be replaced: ") + e.what() +
                                 "; saving to the local file for now");
        hasCloudDirectory = false;
    }
    return true;
}

void SaveGameData::KeepUnreadableFile() {
    const std::string path = SaveFilePath();
    std::error_code ignored;
    // With no file at the path there is nothing to preserve, and the new game can be written.
    if (!fs::exists(path, ignored)) return;
    try {
        const std::string backup = SaveFile::MoveToBackup(path);
        Smeltry::Debug::LogWarning("The unreadable save game was kept as " + backup);
    } catch (const std::exception& e) {
        // Without a backup the new game would destroy the only copy: keep the file and do not write.
        Smeltry::Debug::LogError(e.what());
        throw;
    }
}

void SaveGameData::Load() {
    LoadFromText(SaveFile::ReadAll(SaveFilePath(), kMaxFileBytes));
}

// Parses, lets the records repair themselves and then validates. An exception from any step passes
// to the caller with isLoaded still false.
void SaveGameData::LoadFromText(std::string_view text) {
    // Cleared first so that a failure halfway leaves Save refusing to write a half-read record.
    isLoaded = false;
    FromJson(text);
    RunLoadedHandlersAndValidators();
    isLoaded = true;
}

void SaveGameData::FromJson(std::string_view text) {
    Smeltry::JsonUtility::ReadOptions options;
    // Limits which types the text can cause to be created to those MayCreateFromFile accepts.
    options.mayCreate = MayCreateFromFile;
    Smeltry::JsonUtility::FromJsonOverwrite(text, *this, options);
}

void SaveGameData::RunLoadedHandlersAndValidators() {
    // The session data is walked too: the arcade run's records implement the same interfaces.
    auto loaded = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ISaveDataLoadedHandler>(this);
    for (auto& found :
         ReflectionUtils::TraverseObjectAndFindObjectsOfType<ISaveDataLoadedHandler>(&currentSessionData)) {
        loaded.push_back(found);
    }
    // All handlers run before the first validator, so validation judges the data as the handlers
    // left it.
    for (const auto& found : loaded) found.Result->HandleSaveDataLoaded();

    auto validators = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ISaveDataValidator>(this);
    for (auto& found :
         ReflectionUtils::TraverseObjectAndFindObjectsOfType<ISaveDataValidator>(&currentSessionData)) {
        validators.push_back(found);
    }
    for (const auto& found : validators) {
        const SaveDataValidationResult result = found.Result->Validate();
        if (!result.IsValid) {
            // Start-up treats this like a parse failure: the file is backed up or the local one is
            // tried.
            throw Smeltry::InvalidOperationException("Save data was invalid: " + result.InvalidityReason);
        }
    }
}

std::string SaveGameData::ToJson() {
    return Smeltry::JsonUtility::ToJson(*this);
}

void SaveGameData::Save() {
    if (!isLoaded) {
        Smeltry::Debug::LogWarning(
            "Save refused: the save game has not been loaded yet, so writing now would "
            "replace the player's progress with an empty record.");
        return;
    }
    // The text is complete before the file is touched, so a serialization error leaves the
    // previous save as it was.
    const std::string text = ToJson();
    SaveFile::WriteAtomically(SaveFilePath(), text);
}

// For callers that should carry on after a failed write: the exception becomes a log line and
// false, and the records in memory are unchanged.
bool SaveGameData::TrySave() {
    try {
        Save();
        return true;
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError(
            std::string("The save game could not be written; the progress is kept for the next save: ") +
            e.what());
        return false;
    }
}

// Builds a new game in memory only; ResetGame adds the write. The order matters: clearing comes
// first so that Init works on empty records, and the default inventory and loadout are set up
// last.
void SaveGameData::NewGame(const SaveContent& content) {
    ClearSavedRecords();
    Init(content);
    SetupDefaultInventory(content);
    // Set only after every step has succeeded. ResetGame depends on it, since Save would otherwise
    // refuse to write.
    isLoaded = true;
}

// Replaces each record that Describe lists with a default one. A record added to Describe belongs
// here too, or its old values would survive into a new game or the fallback load. The session data
// is left alone.
void SaveGameData::ClearSavedRecords() {
    loadout = Save::Loadout();
    inventory = Save::Inventory();
    gunData = Save::GunData();
    missionData = Save::MissionData();
    perksData = Save::PerksData();
    achievementsData = Save::AchievementsData();
    missionTaskData = Save::MissionTaskData();
    unlocksData = Save::UnlocksData();
    optionsData = Save::OptionsData();
    tutorialData = Save::TutorialData();
    playerStats = Save::PlayerStats();
    onboardingData = Save::OnboardingData();
    shootingRangeData = Save::ShootingRangeCourseData();
    persistentArcadeData = Save::PersistentArcadeData();
}

void SaveGameData::ResetGame(const SaveContent& content) {
    NewGame(content);
    Save();
}

// Runs for loaded saves as well as new games, so content added since a save was written can be
// taken up by it.
void SaveGameData::Init(const SaveContent& content) {
    gunData.Init(content.guns);
    missionData.Init(content.missionConfigs);
    perksData.Init(content.perkConfigs);
    achievementsData.Init(content.achievements);
    unlocksData.Init(content.unlockConfigs);
    // Takes the saved inventory, so that must already be loaded or cleared by now.
    loadout.Init(content, inventory);
    optionsData.Init();
    shootingRangeData.Init(content.gunRangeConfigs);
    for (const Config::GunInfo* gun : content.guns) {
        if (gun != nullptr) inventory.AddMissingSkinSet(*gun);
    }
}

void SaveGameData::SetupDefaultInventory(const SaveContent& content) {
    // Fetched first so that a missing new-game configuration throws before the inventory is
    // filled.
    const Config::NewGameConfig& newGame = content.NewGame();
    inventory.InitializeDefaultInventory(content);
    // The starting guns are looked up in the inventory, so this has to follow
    // InitializeDefaultInventory.
    loadout.SetupInitialLoadout(inventory.FindGun(newGame.StartingPrimaryGunId()),
                                inventory.FindGun(newGame.StartingSecondaryGunId()));
}

// Lists what goes into the save file, with the quoted names as the field names in the JSON;
// changing one would keep older saves from matching it. State such as isLoaded, the cloud
// directory and the current session is not listed, so it is not written.
void SaveGameData::Describe(Smeltry::TypeBuilder<SaveGameData>& t) {
    t.Field("inventory", &SaveGameData::inventory);
    t.Field("gunData", &SaveGameData::gunData);
    t.Field("missionData", &SaveGameData::missionData);
    t.Field("perksData", &SaveGameData::perksData);
    t.Field("missionTaskData", &SaveGameData::missionTaskData);
    t.Field("unlocksData", &SaveGameData::unlocksData);
    t.Field("loadout", &SaveGameData::loadout);
    t.Field("optionsData", &SaveGameData::optionsData);
    t.Field("tutorialData", &SaveGameData::tutorialData);
    t.Field("playerStats", &SaveGameData::playerStats);
    t.Field("shootingRangeData", &SaveGameData::shootingRangeData);
    t.Field("achievementsData", &SaveGameData::achievementsData);
    t.Field("onboardingData", &SaveGameData::onboardingData);
    t.Field("persistentArcadeData", &SaveGameData::persistentArcadeData);
}

}  // namespace Grimhollow::Save
