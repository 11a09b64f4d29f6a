/*
 * Drives the player's save record through start-up, loading, saving and resetting on files in a
 * test data directory, and compares the text left on disk. The usual path is WriteProgress to play
 * and save a little, Restart to drop the process-wide record, then Load or StartUp to read the
 * file back, often after the test has damaged it. Tests that need the thrown error call Load
 * directly, because the start-up flow turns a failed load into a fallback or a new game. The last
 * fixture repeats the flow with the bundled content library and the platform's online service.
 */
#include "core/save/save_game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/save/cloud_directory_source.h"
#include "core/save/save_test_support.h"
#include "engine/app/application.h"
#include "engine/data/asset_database.h"
#include "engine/data/durable_file.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Save {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The platform's answer, given by the test: unavailable, a directory or an error.
class FakeCloud final : public ICloudDirectorySource {
  public:
    // Off by default, so a plain StartUp runs on the local file alone.
    bool available = false;
    CloudDirectoryAnswer answer;
    bool IsAvailable() const override { return available; }
    // Only stores the callback. The flow stays suspended until the test calls Answer, which lets a
    // test look at the record while the platform is still silent.
    void RequestDirectory(std::function<void(const CloudDirectoryAnswer&)> done) override {
        pending = std::move(done);
    }
    void Answer() {
        // StartUp calls Answer even when the cloud was unavailable and nothing was requested, so
        // an empty callback has to be accepted. Clearing it afterwards makes one request get at
        // most one answer.
        if (pending) pending(answer);
        pending = nullptr;
    }
    std::function<void(const CloudDirectoryAnswer&)> pending;
};

class SaveGameDataTest : public Testing::SaveFixture {
  protected:
    // Runs the start-up flow to its end; the cloud answers on the second frame when asked.
    void StartUp(const std::shared_ptr<FakeCloud>& cloud = std::make_shared<FakeCloud>()) {
        // The content is captured by value in the factory below, because the flow calls the
        // factory frames later and must not depend on this local variable.
        SaveContent content = Content();
        Game().LoadOrCreateNewGame([content] { return content; }, cloud);
        // One frame lets the flow reach its request before the answer is given. Answering earlier
        // would find no stored callback, and the flow would then wait until the limit below runs
        // out.
        RunFrames(1);
        cloud->Answer();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after it in the test still run and may fail as a consequence.
        ASSERT_TRUE(RunUntil([] { return SaveGameData::Instance()->IsStartUpComplete(); }, 10));
    }

    // A new game with a few changes, written to the local file.
    std::string WriteProgress() {
        StartUp();
        SaveGameData& game = Game();
        // A new game starts with 0 in the wallet, so the saved amount is exactly 125. Later tests
        // use that number to tell this progress from a fresh game.
        game.Inventory().CurrencyWallet().Adjust(125);
        game.Inventory().AddItemToCollection(CollectionItem::Parrot2);
        // The run is built by a lambda called on the spot: one split at 30.5 s and a total of
        // 150.25 s. Both values are exact in binary, so they can be compared with the saved text
        // without rounding.
        game.MissionData().TryGetMissionDataEntry(Testing::kQuarry)->NotifyCompletion([] {
            MissionTime run;
            run.RecordCheckpoint(30.5f);
            run.RecordFinalTime(150.25f);
            return run;
        }());
        game.OptionsData().SetDominantHand(static_cast<Platform::HandType>(0));
        game.Save();
        // Returns the bytes from the disk rather than ToJson, so callers compare later file
        // contents with what was really written.
        return ReadText(SavePath());
    }

    // A fresh record, as at the next start of the program.
    void Restart() { SaveGameData::ResetInstance(); }

    // The player's cloud directory, and a platform that names it.
    fs::path CloudSavePath() const { return DataDirectory() / "cloud" / "user" / "save.json"; }
    // Names the directory without creating it. A test that wants a file there, or wants the copy
    // into it to fail, prepares that before calling StartUp.
    std::shared_ptr<FakeCloud> CloudNamingItsDirectory() const {
        auto cloud = std::make_shared<FakeCloud>();
        cloud->available = true;
        cloud->answer.path = CloudSavePath().parent_path().string();
        return cloud;
    }
};

TEST_F(SaveGameDataTest, WithoutAFileANewGameIsWrittenAtOnceAndRoundTripsToTheSameText) {
    StartUp();
    ASSERT_TRUE(fs::exists(SavePath()));
    const std::string text = ReadText(SavePath());
    EXPECT_EQ(text, Game().ToJson());

    Restart();
    // Load is used instead of StartUp, so the flow's Init step does not run. Equal text therefore
    // means that reading alone restored each saved value and not that Init filled a gap.
    Game().Load();
    EXPECT_EQ(Game().ToJson(), text) << "reading and writing again gives the same text";
}

TEST_F(SaveGameDataTest, KeysComeInTheFileOrderWithEnumerationsAsIntegers) {
    // The parser type is the ordered one, which keeps keys as they stand in the text. The default
    // nlohmann type sorts them, and the order checks below would then say nothing about the file.
    const Json json = Json::parse(WriteProgress());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "inventory", "gunData", "missionData", "perksData", "missionTaskData", "unlocksData",
                        "loadout", "optionsData", "tutorialData", "playerStats", "shootingRangeData",
                        "achievementsData", "onboardingData", "persistentArcadeData", "references"}));
    const auto keysOf = [](const Json& object) {
        std::vector<std::string> out;
        for (const auto& [key, value] : object.items()) out.push_back(key);
        return out;
    };
    EXPECT_EQ(
        keysOf(json["inventory"]),
        (std::vector<std::string>{"collectionItems", "items", "hasUnlockedExUpgrades", "currencyWallet"}));
    // Parrot2, added by WriteProgress, appears as the number 17. Renumbering that enumeration
    // would change the meaning of files already saved.
    EXPECT_EQ(json["inventory"]["collectionItems"], Json::parse("[17]"));
    EXPECT_EQ(json["inventory"]["currencyWallet"], Json::parse(R"({"amount":125})"));
    const Json& quarry = json["missionData"]["missionDataEntries"][0];
    EXPECT_EQ(keysOf(quarry),
              (std::vector<std::string>{"guid", "isUnlocked", "isNew", "isCompleted", "completedWithW1911",
                                        "completedWithNoHandgun", "completedNoMiss", "achievedARankHardMode",
                                        "entryNode", "bestTime", "checkpointVersion", "missionRank"}));
    // The two times recorded by WriteProgress come back unrounded. The split is stored in a list,
    // separate from the final time.
    EXPECT_EQ(quarry["bestTime"], Json::parse(R"({"finalTime":150.25,"checkpoints":[30.5]})"));
    EXPECT_EQ(quarry["missionRank"], 3) << "150.25 s beats the B time of 180 s";
    const Json& options = json["optionsData"];
    EXPECT_EQ(keysOf(options).front(), "masterVolume");
    EXPECT_EQ(keysOf(options).back(), "hasBeenCalibrated");
    // The exact count catches an option that is added or dropped without a matching change here,
    // which the checks of the first and last key would miss.
    EXPECT_EQ(options.size(), 29u);
    EXPECT_EQ(options["dominantHand"], 0);
    EXPECT_EQ(options["presetGraphicsLevel"], 2);
    EXPECT_EQ(options["anisotropicFiltering"], 2);
    EXPECT_EQ(options["remoteConfigTournamentCode"], "");
    EXPECT_EQ(json["tutorialData"], Json::parse(R"({"finishedTutorials":0})"));
    EXPECT_EQ(json["playerStats"].size(), 15u);
    EXPECT_EQ(keysOf(json["onboardingData"]).size(), 9u) << "the per-run gun-range flag is not saved";
    EXPECT_EQ(json["persistentArcadeData"],
              Json::parse(R"({"bestScoreEntry":{"userName":"","primaryWeaponId":0,)"
                          R"("secondaryWeaponId":0,"arcadePerkIds":[],"score":0},)"
                          R"("hasPlayedArcadeMode":false})"));
    EXPECT_EQ(json["unlocksData"], Json::parse(R"({"unlockDataEntries":[],"hasBypassedUnlock":false})"));
    // The numbers are compared as doubles, so the text must hold 3599.99 itself. A 32-bit float
    // widened before printing would come back as about 3599.98999 and not match.
    EXPECT_EQ(json["shootingRangeData"]["courseDataList"][0],
              Json::parse(R"({"courseId":1,"isCompleted":false,"isUnlocked":false,"bestScore":0,)"
                          R"("bestTime":3599.99,"bestDps":0,"bestGrade":5})"));
}

TEST_F(SaveGameDataTest, SharedItemsAndSlotsAreWrittenOnceAndReadBackAsOneObjectWithTheirLinks) {
    const Json json = Json::parse(WriteProgress());
    // Guns 5, 2, 1, skin sets for 5, 2, 1, 3, perk Apprentice; slots 0 to 3.
    const Json& items = json["inventory"]["items"];
    ASSERT_EQ(items.size(), 8u);
    ASSERT_EQ(json["loadout"]["slots"].size(), 4u);
    // Three guns, four skin sets and one perk give 8 items; with the 4 slots that makes 12. An
    // equipped gun is reached both from the inventory and from its slot, so writing it once per
    // use would raise the count.
    ASSERT_EQ(json["references"].size(), 12u) << "each shared record once";
    for (const Json& item : items) EXPECT_EQ(item.size(), 1u) << "a use holds only the id: " << item;
    const Json& skins = json["references"][0];
    EXPECT_EQ(
        skins["type"],
        Json::parse(R"({"class":"GunSkinSetInventoryItem","ns":"Grimhollow.Save","asm":"Grimhollow"})"));
    // This skin set sits in no slot, and its link is written as id 0. The starting skin is already
    // in the unlocked list.
    EXPECT_EQ(skins["data"], Json::parse(R"({"currentSlot":{"id":0},"gunId":5,"unlockedSkinIds":[0]})"));

    Restart();
    Game().Load();
    Loadout& loadout = Game().Loadout();
    auto primary = loadout.PrimaryWeaponSlot();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(loadout.PrimaryWeaponGunId(), 5);
    EXPECT_EQ(loadout.SecondaryWeaponGunId(), 2);
    // This compares pointers, not contents. If loading made a second copy of gun 5 for the slot, a
    // change made through the inventory would not reach the equipped weapon.
    EXPECT_EQ(primary->CurrentItem(), Game().Inventory().FindGun(5))
        << "the equipped item is the inventory's";
    // The link is checked in the other direction too: the slot names the gun and the gun names the
    // slot. Gun 1 is owned but not equipped, so its link must be null.
    EXPECT_EQ(Game().Inventory().FindGun(5)->CurrentSlot(), primary);
    EXPECT_EQ(Game().Inventory().FindGun(1)->CurrentSlot(), nullptr);
}

TEST_F(SaveGameDataTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // Unknown keys are placed both inside a known record and at the top level, one of them holding
    // nested values, so the reader has to skip whole subtrees and go on to optionsData.
    WriteText(SavePath(), R"({"inventory":{"currencyWallet":{"amount":7},"shiny":true},"bogus":[1,{"a":2}],)"
                          R"("optionsData":{"musicVolume":0.5}})");
    StartUp();
    // The message calls front() on the list, which is allowed because GoogleTest evaluates
    // streamed text only when the check fails, and then the list is not empty.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(Game().Inventory().CurrencyAmount(), 7);
    EXPECT_EQ(Game().OptionsData().MusicVolume(), 0.5f);
    EXPECT_EQ(Game().OptionsData().MasterVolume(), 1.0f);
    EXPECT_EQ(Game().ShootingRangeData().CoursesAmount(), 2)
        << "Init fills a missing record from the courses";
    EXPECT_EQ(Game().Loadout().Slots().size(), 4u) << "Init adds the missing slots";
    // Init has changed the record in memory by now, but the file still lacks gunData, a key that
    // each written save contains. The additions reach the disk with the next Save.
    EXPECT_EQ(ReadText(SavePath()).find("gunData"), std::string::npos) << "a loaded file is not rewritten";
}

TEST_F(SaveGameDataTest, AGunItemWithoutAGunIdFailsValidationWithTheExactText) {
    std::string text = WriteProgress();
    const std::string gun = R"("data":{"currentSlot":{"id":9},"gunId":5})";
    // The searched text contains the slot's reference id 9, so it depends on how the writer
    // numbers references. The assert stops the test before replace, which throws std::out_of_range
    // for a position of npos.
    ASSERT_NE(text.find(gun), std::string::npos) << text;
    text.replace(text.find(gun), gun.size(), R"("data":{"currentSlot":{"id":9},"gunId":0})");
    WriteText(SavePath(), text);
    Restart();
    // Load is caught by hand because the message is compared in full, which EXPECT_THROW cannot
    // do.
    try {
        Game().Load();
        FAIL() << "a gun item without a gun id was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Save data was invalid: InventoryItem didn't have a gunId");
    }
}

TEST_F(SaveGameDataTest, AnAmountBeyondEveryIntegerIsRefusedAsOutOfRange) {
    std::string text = WriteProgress();
    const std::string amount = R"("amount":125)";
    ASSERT_NE(text.find(amount), std::string::npos) << text;
    // The number has twenty digits and exceeds the largest unsigned 64-bit value,
    // 18446744073709551615, so no integer type the parser offers can hold it. The error must also
    // give the path to the key.
    text.replace(text.find(amount), amount.size(), R"("amount":99999999999999999999)");
    WriteText(SavePath(), text);
    Restart();
    try {
        Game().Load();
        FAIL() << "an amount beyond 64 bits was accepted";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("inventory.currencyWallet.amount"), std::string::npos) << message;
        EXPECT_NE(message.find("the integer is out of range"), std::string::npos) << message;
    }
}

TEST_F(SaveGameDataTest, AnUnreadableFileIsKeptAsABackupBeforeTheNewGameIsWritten) {
    const std::string original = "{\"inventory\":";
    // A text cut off after the first key fails in the parser. The older backup written next
    // already occupies the plain .bak name, which forces the choice of .bak.1.
    WriteText(SavePath(), original);
    WriteText(SavePath() + ".bak", "an older backup");
    StartUp();
    EXPECT_EQ(ReadText(SavePath() + ".bak"), "an older backup") << "an older backup is never overwritten";
    EXPECT_EQ(ReadText(SavePath() + ".bak.1"), original);
    EXPECT_TRUE(log.Contains("Failed to load save game."));
    EXPECT_TRUE(log.Contains("Creating a new save game"));
    EXPECT_TRUE(log.Contains("The unreadable save game was kept as " + SavePath() + ".bak.1"));
    EXPECT_EQ(ReadText(SavePath()), Game().ToJson()) << "the new game is written at once";
    EXPECT_EQ(Game().Loadout().PrimaryWeaponGunId(), 5);
}

TEST_F(SaveGameDataTest, BadFilesNeverCrashTheLoaderAndEndInANewGame) {
    const std::string valid = WriteProgress();
    // Beside broken syntax and wrong root values, the list has reference faults: types that may
    // not be created, a slot used as an item, an id with no record, and a gun whose slot link
    // names the gun itself. The bytes with a leading zero need the explicit length 12, or the
    // string would end up empty. Entries 0 and 7 are picked by index further down, so keep their
    // positions.
    std::vector<std::string> texts = {
        "",
        valid.substr(0, valid.size() / 2),
        std::string("\x00\xff\xfe\x01garbage\x7f", 12),
        std::string(200, '[') + std::string(200, ']'),
        std::string(100000, '{'),
        "[]",
        "null",
        R"({"references":[{"id":1,"type":{"class":"SaveGameData"},"data":{}}],"inventory":{"items":[{"id":1}]}})",
        R"({"references":[{"id":1,"type":{"class":"CurrencyWallet","ns":"Grimhollow.Save"}}]})",
        R"({"inventory":{"items":[{"id":1}]},"references":[{"id":1,"type":{"class":"LoadoutSlot"}}]})",
        R"({"loadout":{"slots":[{"id":3}]}})",
        R"({"references":[{"id":1,"type":{"class":"GunInventoryItem"},"data":{"currentSlot":{"id":1}}}]})",
    };
    // Every key of a real save, in turn, holding a value of the wrong JSON type.
    const Json json = Json::parse(valid);
    std::vector<Json::json_pointer> pointers;
    // A std::function is used because the lambda calls itself. It gathers paths to containers as
    // well as to plain values, leaving out the root.
    const std::function<void(const Json&, const Json::json_pointer&)> collect =
        [&](const Json& node, const Json::json_pointer& at) {
            // The block's "ns" and "asm" are informative only; the reader looks at "class".
            if (!at.empty() && at.to_string().find("/type/") == std::string::npos) pointers.push_back(at);
            if (node.is_object()) {
                for (const auto& [key, value] : node.items()) collect(value, at / key);
            } else if (node.is_array() && !node.empty()) {
                // Only the first element of an array is followed, so one entry stands for its
                // siblings and the number of texts stays moderate.
                collect(node[0], at / 0);
            }
        };
    collect(json, Json::json_pointer());
    for (const auto& pointer : pointers) {
        Json broken = json;
        const Json& was = broken[pointer];
        // The replacement has to differ in type from the old value: a string becomes 5, a boolean
        // becomes "yes", and numbers, arrays and objects become true. Putting true over a boolean
        // would leave a valid file.
        broken[pointer] = was.is_string() ? Json(5) : was.is_boolean() ? Json("yes") : Json(true);
        texts.push_back(broken.dump());
    }
    // Guards the collector: if it found few or no paths, the loop below would pass without testing
    // much.
    ASSERT_GT(pointers.size(), 140u);
    // A huge file is refused before it is parsed.
    texts.push_back(std::string(SaveGameData::kMaxFileBytes + 1, ' '));

    int refused = 0;
    for (const std::string& text : texts) {
        WriteText(SavePath(), text);
        // Each text gets a fresh record, so IsLoaded being false afterwards is the result of this
        // load and not of an earlier one.
        Restart();
        try {
            Game().Load();
            ADD_FAILURE() << "accepted " << text.substr(0, 300);
        } catch (const std::exception&) {
            ++refused;
            EXPECT_FALSE(Game().IsLoaded());
        }
    }
    EXPECT_EQ(refused, static_cast<int>(texts.size())) << "every bad text is refused";

    // Two of the texts also go through the whole start-up flow: the empty file and one that asks
    // for a forbidden type.
    for (const std::string& text : {texts[0], texts[7]}) {
        // Removing the directory also removes the previous round's backup, so the file is again
        // kept under the plain .bak name.
        fs::remove_all(DataDirectory());
        WriteText(SavePath(), text);
        Restart();
        StartUp();
        EXPECT_TRUE(Game().IsLoaded());
        EXPECT_EQ(ReadText(SavePath()), Game().ToJson());
        EXPECT_EQ(ReadText(SavePath() + ".bak"), text);
    }
}

TEST_F(SaveGameDataTest, OnlyTheFourSharedRecordTypesMayBeCreatedFromTheFile) {
    // Each of these names is placed in an otherwise well-formed reference, so the type name alone
    // has to cause the refusal.
    for (const char* type :
         {"SaveGameData", "CurrencyWallet", "MissionTime", "Inventory", "SaveTestContent"}) {
        WriteText(
            SavePath(),
            std::string(R"({"inventory":{"items":[{"id":1}]},"references":[{"id":1,"type":{"class":")") +
                type + R"("},"data":{}}]})");
        Restart();
        EXPECT_THROW(Game().Load(), std::exception) << type;
    }
    // The counterpart to the loop above: the four permitted types in one file. The perk has empty
    // data and is still accepted, while the gun and the skin set carry the gun ids that validation
    // asks for.
    WriteText(SavePath(),
              R"({"inventory":{"items":[{"id":1},{"id":2},{"id":3}]},"loadout":{"slots":[{"id":4}]},)"
              R"("references":[{"id":1,"type":{"class":"GunInventoryItem"},"data":{"gunId":7}},)"
              R"({"id":2,"type":{"class":"PerkInventoryItem"},"data":{}},)"
              R"({"id":3,"type":{"class":"GunSkinSetInventoryItem"},"data":{"gunId":1}},)"
              R"({"id":4,"type":{"class":"LoadoutSlot"},"data":{"id":0,"currentItem":{"id":1}}}]})");
    Restart();
    Game().Load();
    EXPECT_EQ(Game().Loadout().PrimaryWeaponGunId(), 7);
}

TEST_F(SaveGameDataTest, ASaveBeforeTheStartUpLoadIsRefusedAndTheFileKept) {
    const std::string progress = WriteProgress();
    Restart();
    // The refusal does not throw. The caller carries on, and the only traces are the unchanged
    // file and a logged warning.
    Game().Save();
    EXPECT_EQ(ReadText(SavePath()), progress);
    EXPECT_FALSE(log.Warnings().empty());

    // Still refused while the platform has not answered.
    auto cloud = std::make_shared<FakeCloud>();
    cloud->available = true;
    SaveContent content = Content();
    Game().LoadOrCreateNewGame([content] { return content; }, cloud);
    // The flow is now waiting for the callback, however many frames pass. The record is still
    // empty, so a save here would replace the 125 with nothing.
    RunFrames(3);
    Game().Save();
    EXPECT_EQ(ReadText(SavePath()), progress);
    cloud->answer.isError = true;
    // The error answer sends the flow on to the local file. Finding 125 afterwards shows that
    // neither refused save touched it.
    cloud->Answer();
    ASSERT_TRUE(RunUntil([] { return SaveGameData::Instance()->IsStartUpComplete(); }, 10));
    EXPECT_EQ(Game().Inventory().CurrencyAmount(), 125);
}

TEST_F(SaveGameDataTest, SaveReplacesTheFileWholeAndAFailedWriteLeavesTheOldOne) {
    const std::string progress = WriteProgress();
    EXPECT_FALSE(fs::exists(Smeltry::DurableFile::TemporaryPathOf(SavePath())))
        << "the temporary file is renamed over the save";
    // A directory standing at the temporary file's name keeps the writer from opening a file
    // there, which fails the write without relying on permissions.
    fs::create_directories(
        Smeltry::DurableFile::TemporaryPathOf(SavePath()));  // the temporary file cannot be made
    // Makes the record differ from the file. Without a change, a completed write would leave the
    // same text and the last check could not notice it.
    Game().Inventory().CurrencyWallet().Adjust(1);
    EXPECT_THROW(Game().Save(), Smeltry::IOException);
    EXPECT_EQ(ReadText(SavePath()), progress);
}

TEST_F(SaveGameDataTest, TheCloudDirectoryGetsTheLocalFileAndIsUsedFromThenOn) {
    const std::string progress = WriteProgress();
    Restart();
    auto cloud = std::make_shared<FakeCloud>();
    cloud->available = true;
    // Nothing exists at this path yet, so the flow has to create the directory before it can copy
    // the local file into it.
    cloud->answer.path = (DataDirectory() / "cloud" / "user").string();
    StartUp(cloud);
    const fs::path cloudFile = DataDirectory() / "cloud" / "user" / "save.json";
    EXPECT_EQ(ReadText(cloudFile), progress) << "the local file is copied there";
    EXPECT_EQ(Game().SaveFilePath(), cloudFile.string());
    EXPECT_EQ(Game().Inventory().CurrencyAmount(), 125);
    Game().Inventory().CurrencyWallet().Adjust(5);
    // From here the two files part: the cloud file holds 130 and the local one still 125.
    Game().Save();
    EXPECT_EQ(ReadText(SavePath()), progress) << "the local file is left as it was";
    EXPECT_NE(ReadText(cloudFile), progress);
}

// A copy into the cloud directory cut short on an earlier start (or any other unreadable cloud file)
// must not hide the player's intact local file.
TEST_F(SaveGameDataTest, AnUnreadableCloudFileGivesWayToAReadableLocalOne) {
    const std::string progress = WriteProgress();
    const fs::path cloudFile = CloudSavePath();
    struct Case {
        const char* name;
        std::string cloud;
    };
    const Case cases[] = {
        {"a copy cut short", progress.substr(0, progress.size() / 3)},
        {"an empty file", ""},
        {"a file that fails validation",
         R"({"inventory":{"items":[{"id":1}]},"references":[{"id":1,"type":{"class":"GunInventoryItem"},"data":{}}]})"},
    };
    for (const Case& c : cases) {
        // Clears the cloud file and the backup left by the previous case. With the old backup
        // still there, this case's file would be kept under another name than the one checked
        // below.
        fs::remove_all(cloudFile.parent_path());
        WriteText(cloudFile, c.cloud);
        Restart();
        // Messages of an earlier case would otherwise satisfy the Contains check, or break the one
        // that expects no new game.
        log.Clear();
        StartUp(CloudNamingItsDirectory());
        // The third text parses and fills the record, then fails because its gun has no gunId.
        // Falling back to the local file must therefore cover validation errors as well as syntax
        // errors.
        EXPECT_EQ(Game().Inventory().CurrencyAmount(), 125) << c.name << ": the player's progress is loaded";
        EXPECT_TRUE(log.Contains("Loaded the local save game from " + SavePath() +
                                 " instead of the unreadable cloud one"))
            << c.name;
        EXPECT_FALSE(log.Contains("Creating a new save game")) << c.name;
        EXPECT_EQ(ReadText(cloudFile), progress) << c.name << ": the local file takes the cloud file's place";
        EXPECT_EQ(ReadText(cloudFile.string() + ".bak"), c.cloud)
            << c.name << ": the unreadable file is kept";
        EXPECT_EQ(ReadText(SavePath()), progress) << c.name;
        EXPECT_EQ(Game().SaveFilePath(), cloudFile.string()) << c.name;
    }
}

TEST_F(SaveGameDataTest, WhenNeitherFileCanBeReadANewGameGoesToTheCloudAndTheLocalFileStays) {
    const fs::path cloudFile = CloudSavePath();
    struct Case {
        const char* name;
        std::optional<std::string> cloud;  // none: only the local file exists, and is copied
    };
    // In the first case the broken local file is copied to the cloud path and fails there too, so
    // the cloud backup holds the local text. In the second the backup holds the cloud's own text,
    // which is why value_or picks the expected contents.
    const Case cases[] = {{"the copy of an unreadable local file", std::nullopt},
                          {"both unreadable", std::string("{ not a save")}};
    for (const Case& c : cases) {
        fs::remove_all(DataDirectory());
        WriteText(SavePath(), "{ broken local");
        if (c.cloud) WriteText(cloudFile, *c.cloud);
        Restart();
        log.Clear();
        StartUp(CloudNamingItsDirectory());
        EXPECT_TRUE(log.Contains("Creating a new save game")) << c.name;
        EXPECT_EQ(ReadText(cloudFile), Game().ToJson())
            << c.name << ": the new game is written to the cloud path";
        EXPECT_EQ(ReadText(cloudFile.string() + ".bak"), c.cloud.value_or("{ broken local")) << c.name;
        EXPECT_EQ(ReadText(SavePath()), "{ broken local") << c.name << ": the local file is left as it was";
    }
}

TEST_F(SaveGameDataTest, ACopyThatCannotBeFinishedLeavesNoCloudFileAndPlaysOnTheLocalOne) {
    const std::string progress = WriteProgress();
    Restart();
    const fs::path cloudFile = CloudSavePath();
    // This also creates the cloud directory itself, so the only thing that can stop the copy is
    // the blocked temporary name.
    fs::create_directories(Smeltry::DurableFile::TemporaryPathOf(
        cloudFile.string()));  // the copy's temporary file cannot be made
    StartUp(CloudNamingItsDirectory());
    EXPECT_FALSE(fs::exists(cloudFile)) << "no part of a copy ever stands at the cloud file's name";
    // A failed copy makes the flow give up the cloud directory for this session. Had it kept the
    // directory, SaveFilePath would name a cloud file that does not exist.
    EXPECT_EQ(Game().SaveFilePath(), SavePath());
    EXPECT_EQ(Game().Inventory().CurrencyAmount(), 125);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(SaveGameDataTest, AStartUpThatCanNeitherReadNorWriteASaveQuits) {
    fs::create_directories(
        Smeltry::DurableFile::TemporaryPathOf(SavePath()));  // the new game cannot be written
    SaveContent content = Content();
    // The flow is started by hand because StartUp asserts completion, which must not happen here.
    Game().LoadOrCreateNewGame([content] { return content; }, std::make_shared<FakeCloud>());
    RunFrames(3);
    EXPECT_FALSE(Game().IsStartUpComplete());
    EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
    EXPECT_EQ(Smeltry::Application::UnhandledErrorCount(), 1) << "the exit code says so";
    bool said = false;
    for (const std::string& error : log.Errors()) {
        // Calling rfind with position 0 tests for a prefix without searching the rest of the text.
        // The reason follows the prefix and is left open.
        said |= error.rfind("The save game could not be loaded or made, so the game cannot start: ", 0) == 0;
    }
    EXPECT_TRUE(said);
}

TEST_F(SaveGameDataTest, ACloudErrorIsLoggedAndTheLocalFileUsed) {
    auto cloud = std::make_shared<FakeCloud>();
    cloud->available = true;
    cloud->answer.isError = true;
    cloud->answer.errorMessage = "no storage";
    StartUp(cloud);
    EXPECT_TRUE(log.Contains("Error retrieving cloud directory:no storage"));
    EXPECT_FALSE(Game().HasCloudDirectory());
    EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(SaveGameDataTest, ANewGameHoldsTheStartingItemsAndLoadout) {
    StartUp();
    const Inventory& inventory = Game().Inventory();
    int skinSets = 0;
    // Items are held through their base type, so skin sets are counted by casting. There are four
    // although only three guns are owned: gun 3 has a skin set before the player has the gun.
    for (const auto& item : inventory.Items())
        skinSets += std::dynamic_pointer_cast<GunSkinSetInventoryItem>(item) ? 1 : 0;
    EXPECT_EQ(skinSets, 4) << "one per gun";
    EXPECT_TRUE(inventory.HasGun(5) && inventory.HasGun(2) && inventory.HasGun(1));
    EXPECT_FALSE(inventory.HasGun(3));
    EXPECT_NE(inventory.FindPerk(Config::PerkType::Apprentice), nullptr);
    EXPECT_EQ(inventory.FindPerk(Config::PerkType::WeaponExpert), nullptr);
    EXPECT_EQ(Game().Loadout().PrimaryWeaponGunId(), 5);
    EXPECT_EQ(Game().Loadout().SecondaryWeaponGunId(), 2);
    EXPECT_TRUE(Game().Loadout().PerkSlot1()->IsUnlocked());
    EXPECT_FALSE(Game().Loadout().PerkSlot2()->IsUnlocked()) << "perk slot 2 comes from an unlock";

    Game().OptionsData().SetMusicVolume(0.25f);
    // A reset covers the options too, not just progress: the volume goes from 0.25 back to the
    // default of 1.
    Game().ResetGame(Content());
    EXPECT_EQ(Game().OptionsData().MusicVolume(), 1.0f);
}

TEST_F(SaveGameDataTest, ArcadeModeHandsOutTheRunsRecordsButSavesTheSavedOnes) {
    StartUp();
    // Switched on only after start-up, so the saved inventory already exists and can be told apart
    // from the run's own.
    Game().CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    EXPECT_EQ(&Game().Inventory(), &Game().CurrentSessionData().ArcadeModeSessionData()->Inventory());
    // Inventory() now hands out the run's record, so the 999 goes there. The saved wallet keeps
    // its 0, and that is what Save writes.
    Game().Inventory().CurrencyWallet().Adjust(999);
    Game().Save();
    EXPECT_EQ(Json::parse(ReadText(SavePath()))["inventory"]["currencyWallet"]["amount"], 0);
}

TEST_F(SaveGameDataTest, InitReconcilesTheRecordWithChangedConfiguration) {
    std::string text = WriteProgress();
    // The file knows a mission that is gone, lacks the tutorial, and holds splits of layout 0.
    Json json = Json::parse(text);
    Json& entries = json["missionData"]["missionDataEntries"];
    // The entries are quarry, harbour and tutorial at 0, 1 and 2. The copy goes to the end as 3,
    // then erasing 2 removes the tutorial and moves the copy into its place.
    Json gone = entries[0];
    gone["guid"] = "mission-gone";
    entries.push_back(gone);
    entries.erase(2);  // the tutorial
    entries[1]["bestTime"] = Json::parse(R"({"finalTime":250,"checkpoints":[10,20]})");
    entries[1]["checkpointVersion"] = 0;
    entries[1]["isCompleted"] = true;
    // Only the list of slots is emptied. The old slot records stay under references, and the guns
    // that were equipped still link to them.
    json["loadout"]["slots"] = Json::array();
    WriteText(SavePath(), json.dump());
    Restart();
    StartUp();
    MissionData& missions = Game().MissionData();
    EXPECT_TRUE(
        log.Contains("Removing mission data entry for GUID mission-gone. No corresponding MissionConfig."));
    EXPECT_EQ(missions.TryGetMissionDataEntry("mission-gone"), nullptr);
    ASSERT_NE(missions.TryGetMissionDataEntry(Testing::kTutorial), nullptr) << "a new mission gets an entry";
    EXPECT_FALSE(missions.TryGetMissionDataEntry(Testing::kTutorial)->IsUnlocked());
    MissionDataEntry* harbour = missions.TryGetMissionDataEntry(Testing::kHarbour);
    EXPECT_EQ(harbour->CheckpointVersion(), 0u) << "the version is checked when the best run is asked for";
    EXPECT_EQ(harbour->BestTime().Checkpoints().size(), 2u);
    // Stored version 0 differs from the configured 2, so the two splits are dropped and the
    // version is raised, while the final time of 250 s stays. The check at Init time above still
    // found version 0 and both splits.
    harbour->ValidateCheckpointVersion(harbour->Config()->CheckpointVersion());
    EXPECT_EQ(harbour->CheckpointVersion(), 2u);
    EXPECT_TRUE(harbour->BestTime().Checkpoints().empty()) << "splits of the old layout are dropped";
    EXPECT_EQ(harbour->BestTime().FinalTime(), 250.0f);
    EXPECT_EQ(harbour->MissionRank(), Config::MissionRank::BRank) << "stored bests are ranked again";
    EXPECT_EQ(Game().Loadout().Slots().size(), 4u) << "missing slots are made again";
    // The slots made again start empty; the earlier equipment is not put back from the guns' old
    // links.
    EXPECT_FALSE(Game().Loadout().HasPrimaryWeapon());
}

}  // namespace
}  // namespace Grimhollow::Save

namespace Grimhollow::Save {
namespace {

// The start-up flow on the bundled content library and the platform's own online service.
class SaveGameDataLibraryTest : public Smeltry::Testing::EngineFixture {
  protected:
    // Points the engine's persistent data at this fixture's directory, so the saves of these tests
    // stay away from a player's own files.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = EngineFixture::MakeSettings();
        settings.persistentDataPath = directory.string();
        return settings;
    }
    // The directory is emptied before the engine starts with it as its data path. The types are
    // registered before any test loads the library asset or a save.
    void SetUp() override {
        fs::remove_all(directory);
        fs::create_directories(directory);
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        SaveGameData::ResetInstance();
    }
    void TearDown() override {
        // The record is dropped while the engine is still running, and the directory goes last,
        // once nothing should be using the files in it.
        SaveGameData::ResetInstance();
        EngineFixture::TearDown();
        fs::remove_all(directory);
    }
    // The name is fixed, so files left by a run that stopped early are found and removed by the
    // next SetUp.
    const fs::path directory = fs::temp_directory_path() / "grimhollow_save_library_test";
};

TEST_F(SaveGameDataLibraryTest, ANewGameFromTheBundledLibraryGoesToTheCloudDirectory) {
    // The cast gives null both when the asset does not load and when it has another type, and the
    // assert below covers the two together.
    auto* library = dynamic_cast<Config::ContentLibrary*>(
        Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
    ASSERT_NE(library, nullptr);
    auto initialize = Smeltry::OnlineService::Initialize();
    // The online service must have answered before the flow asks it for a directory, so the test
    // waits here first.
    ASSERT_TRUE(RunUntil([&initialize] { return initialize.IsAnswered(); }, 100));
    SaveGameData& game = *SaveGameData::Instance();
    // This overload takes the directory from the platform's online service instead of from a fake,
    // so no Answer call is needed.
    game.LoadOrCreateNewGame(*library);
    ASSERT_TRUE(RunUntil([] { return SaveGameData::Instance()->IsStartUpComplete(); }, 100));
    ASSERT_TRUE(game.HasCloudDirectory());
    EXPECT_TRUE(fs::exists(game.CloudSaveFilePath()));
    // The expected values are read from the library instead of written as numbers, so changes to
    // the bundled content do not break the test.
    EXPECT_EQ(game.Loadout().PrimaryWeaponGunId(), library->NewGameConfig()->StartingPrimaryGunId());
    EXPECT_EQ(game.MissionData().MissionDataEntries().size(), library->MissionConfigs().size());
}

}  // namespace
}  // namespace Grimhollow::Save
