/*
 * Writes a small game configuration as JSON assets, loads it into one record and hands the save
 * code raw pointers into that record. SetUp empties the data directory, brings up the base
 * fixture, registers the content type, resets the save singleton and writes the JSON. A test then
 * calls StartUpContent, or Content alone, to load it, so assets a test wants to replace have to be
 * written before that call. The views borrow from the loaded record and its assets and are usable
 * only while those live.
 */
#pragma once

// Test-only helpers for the save records: a content record that stands in for the content
// library, and a fixture with a data directory of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/config/config_test_support.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "engine/object/ref.h"

namespace Grimhollow::Save::Testing {

// The configuration the save reads, in one record loaded from the test's content root.
class SaveTestContent : public Smeltry::Asset {
    SMELTRY_TYPE(SaveTestContent, Smeltry::Asset)
  public:
    // Guns and achievements are held by value, so a view points straight at the elements of these
    // vectors.
    std::vector<Config::GunInfo> guns;
    std::vector<Smeltry::Ref<Config::PerkConfig>> perkConfigs;
    std::vector<Smeltry::Ref<Config::MissionConfig>> missionConfigs;
    std::vector<Smeltry::Ref<Config::UnlockConfig>> unlockConfigs;
    std::vector<Config::Achievement> achievements;
    Smeltry::Ref<Config::NewGameConfig> newGameConfig;
    std::vector<Smeltry::Ref<Config::ShootingRangeCourseConfig>> gunRangeConfigs;

    // These strings are the keys WriteStandardContent uses under "fields"; a rename here has to be
    // made in that JSON too.
    static void Describe(Smeltry::TypeBuilder<SaveTestContent>& t) {
        t.Field("guns", &SaveTestContent::guns);
        t.Field("perkConfigs", &SaveTestContent::perkConfigs);
        t.Field("missionConfigs", &SaveTestContent::missionConfigs);
        t.Field("unlockConfigs", &SaveTestContent::unlockConfigs);
        t.Field("achievements", &SaveTestContent::achievements);
        t.Field("newGameConfig", &SaveTestContent::newGameConfig);
        t.Field("gunRangeConfigs", &SaveTestContent::gunRangeConfigs);
    }

    // Builds lists of non-owning pointers: guns and achievements point into this record, the rest
    // at what the refs resolve to. Growing either vector afterwards may reallocate it and leave an
    // earlier view dangling.
    SaveContent View() {
        SaveContent view;
        // The loop variable has to be a reference: a copy would end with each pass, and the view
        // would keep a pointer to it.
        for (Config::GunInfo& gun : guns) {
            gun.Init();
            view.guns.push_back(&gun);
        }
        // Pointers go in unfiltered, so a ref that resolves to null leaves a null element in the
        // list.
        for (auto& perk : perkConfigs) view.perkConfigs.push_back(perk.Get());
        for (auto& mission : missionConfigs) view.missionConfigs.push_back(mission.Get());
        for (auto& unlock : unlockConfigs) view.unlockConfigs.push_back(unlock.Get());
        for (const Config::Achievement& achievement : achievements) view.achievements.push_back(&achievement);
        view.newGameConfig = newGameConfig.Get();
        for (auto& course : gunRangeConfigs) view.gunRangeConfigs.push_back(course.Get());
        return view;
    }
};

// GUIDs of the standard content's missions and unlocks.
inline constexpr const char* kQuarry = "mission-quarry";
inline constexpr const char* kHarbour = "mission-harbour";
inline constexpr const char* kTutorial = "mission-tutorial";

class SaveFixture : public Config::Testing::ConfigFixture {
  protected:
    // Keeps the base settings and redirects only the persistent data path, so what the application
    // stores there lands in the test's own directory.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = ConfigFixture::MakeSettings();
        settings.persistentDataPath = DataDirectory().string();
        return settings;
    }
    void SetUp() override {
        // Wiping comes first, so that a save file left by an aborted run cannot be read as this
        // test's own.
        std::filesystem::remove_all(DataDirectory());
        std::filesystem::create_directories(DataDirectory());
        ConfigFixture::SetUp();
        // The standard content names this type in its JSON, so it is registered before a test can
        // load that file.
        Smeltry::TypeRegistry::Instance().Register<SaveTestContent>();
        SaveGameData::ResetInstance();
        WriteStandardContent();
    }
    // The singleton is reset while the base fixture is still up, and the directory goes last,
    // after the steps that might still use it.
    void TearDown() override {
        SaveGameData::ResetInstance();
        ConfigFixture::TearDown();
        std::filesystem::remove_all(DataDirectory());
    }

    // Works the path out anew on each call from the running test, so SetUp, the test body and
    // TearDown agree on it. A test must be running, since current_test_info() returns null
    // otherwise. For process 4711 and test B of suite A the folder is grimhollow_save_4711_A_B.
    std::filesystem::path DataDirectory() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs of several checkouts at once out of each other's folders.
        std::string name = std::string("grimhollow_save_") + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        // Parameterised and typed tests have slashes in their names, and each would start a
        // subdirectory: "Range/0" becomes "Range_0".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / name;
    }
    std::string SavePath() const { return (DataDirectory() / "save.json").string(); }

    // Binary mode returns the bytes as they are on disk. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces earlier text. The stream is a temporary, so it is flushed and closed by the end of
    // the statement and the file can be read straight back.
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Guns 5 (primary, two levels), 2 (secondary) and 1 (secondary, three levels) start unlocked;
    // gun 3 and the WeaponExpert perk come from unlocks. Three missions, the tutorial locked.
    void WriteStandardContent(const std::string& missions = "",
                              const std::string& file = "Content.asset.json") {
        // The prices come out as 0, 100 and 200. The guns below share these three assets, so gun
        // 5, with two levels, has the prices 0 and 100.
        for (int level = 0; level < 3; ++level) {
            Write(
                "Guns/Level" + std::to_string(level) + ".asset.json",
                R"({"type": "GunConfig", "fields": {"upgradePrice": )" + std::to_string(level * 100) + "}}");
        }
        Write("Guns/W1911Skins.asset.json", R"({"type": "GunSkinsConfig", "fields": {"gunId": 1,
            "skins": [{"displayName": "Steel"}, {"displayName": "Gold"}, {"displayName": "Rust"}]}})");
        Write("NewGame.asset.json", R"({"type": "NewGameConfig", "fields": {"perk2UnlockStrategy": 2}})");
        Write("Perks/Apprentice.asset.json",
              R"({"type": "PerkConfig", "fields": {"perkType": "Apprentice", "displayName": "Apprentice"}})");
        Write("Perks/WeaponExpert.asset.json",
              R"({"type": "PerkConfig", "fields": {"perkType": "WeaponExpert", "unlockStrategy": 1}})");
        // After the guid come the unlock strategy, the checkpoint version, the rank times and the
        // main-story flag; only Tutorial passes the tutorial flag as well.
        WriteMission("Quarry", kQuarry, 0, 0, "[300, 240, 180, 120]", true);
        WriteMission("Harbour", kHarbour, 1, 2, "[400, 300, 200, 100]", true);
        WriteMission("Tutorial", kTutorial, 2, 0, "[]", false, true);
        Write("Courses/Speed.asset.json",
              R"({"type": "ShootingRangeCourseConfig", "fields": {"courseId": 1}})");
        Write("Courses/Accuracy.asset.json",
              R"({"type": "ShootingRangeCourseConfig", "fields": {"courseId": 2}})");
        // An empty argument selects the three missions just written. A caller's own list must be a
        // whole JSON array, since it is pasted in as it stands.
        const std::string missionList = missions.empty() ? R"([{"path": "Missions/Quarry.asset.json"},
            {"path": "Missions/Harbour.asset.json"}, {"path": "Missions/Tutorial.asset.json"}])"
                                                         : missions;
        // Gun 3 is the one gun with an explicit unlockStrategy; the others leave the field out and
        // take its default.
        Write(file, R"({"type": "SaveTestContent", "fields": {
            "guns": [
              {"gunId": 5, "requiredSlotType": "PrimaryGunSlot",
               "gunLevels": [{"path": "Guns/Level0.asset.json"}, {"path": "Guns/Level1.asset.json"}]},
              {"gunId": 2, "requiredSlotType": "SecondaryGunSlot", "gunLevels": [{"path": "Guns/Level0.asset.json"}]},
              {"gunId": 1, "requiredSlotType": "SecondaryGunSlot", "skins": {"path": "Guns/W1911Skins.asset.json"},
               "gunLevels": [{"path": "Guns/Level0.asset.json"}, {"path": "Guns/Level1.asset.json"},
                             {"path": "Guns/Level2.asset.json"}]},
              {"gunId": 3, "unlockStrategy": "UnlockedByTask", "requiredSlotType": "PrimaryGunSlot",
               "gunLevels": [{"path": "Guns/Level0.asset.json"}]}],
            "perkConfigs": [{"path": "Perks/Apprentice.asset.json"}, {"path": "Perks/WeaponExpert.asset.json"}],
            "missionConfigs": )" +
                        missionList + R"(,
            "achievements": [{"achievementType": "HeadshotKill1", "apiName": "HEADSHOT_1"},
                             {"achievementType": "Cutscene", "apiName": "CUTSCENE"}],
            "newGameConfig": {"path": "NewGame.asset.json"},
            "gunRangeConfigs": [{"path": "Courses/Speed.asset.json"}, {"path": "Courses/Accuracy.asset.json"}]}})");
    }

    // The values are pasted into the JSON without escaping. The guid gets its quotes from the
    // template, while rankTimes must already be an array such as "[300, 240, 180, 120]". The flags
    // are spelled out as words because std::to_string would turn them into 1 or 0.
    void WriteMission(const std::string& name, const std::string& guid, int unlockStrategy,
                      unsigned checkpointVersion, const std::string& rankTimes, bool mainStory,
                      bool tutorial = false) {
        Write("Missions/" + name + ".asset.json",
              R"({"type": "MissionConfig", "fields": {"guid": ")" + guid + R"(", "unlockStrategy": )" +
                  std::to_string(unlockStrategy) + R"(, "checkpointVersion": )" +
                  std::to_string(checkpointVersion) + R"(, "missionRankConfig": {"rankTimes": )" + rankTimes +
                  R"(}, "isMainStory": )" + (mainStory ? "true" : "false") + R"(, "isTutorial": )" +
                  (tutorial ? "true" : "false") + "}}");
    }

    // Throws where a test would use ASSERT_NE, because the ASSERT macros work only in functions
    // that return void.
    SaveContent Content(const std::string& file = "Content.asset.json") {
        auto* content = LoadWritten<SaveTestContent>(file);
        if (content == nullptr) throw std::runtime_error("the test content did not load");
        return content->View();
    }

    SaveGameData& Game() { return *SaveGameData::Instance(); }

    // Loads the standard content into `content` and starts the record with a new game.
    void StartUpContent() {
        // The view is kept in the member because tests go on passing `content` to Init,
        // ProcessUnlock and others after the start.
        content = Content();
        Game().NewGame(content);
    }
    SaveContent content;
};

}  // namespace Grimhollow::Save::Testing
