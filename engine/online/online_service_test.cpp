/*
 * Checks the online service through its public calls inside a running engine, with frames advanced
 * by hand. The fixture points the service at a temporary folder, and tests change the `online`
 * settings and call Restart to have them read. Since a restart also drops the initialized flag,
 * InitializeService has to follow before other calls can succeed. Wait turns a request into its
 * answer by running frames, which lets the tests read as plain sequences. State and seed files are
 * written by hand where a test needs particular content.
 */
#include "engine/online/online_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/online/online_settings.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"

namespace Smeltry {
namespace {

namespace fs = std::filesystem;

// Waits for a request's answer inside a flow, as game code does.
Task<> AwaitUnlock(std::string name, std::shared_ptr<std::optional<AchievementUpdate>> out) {
    // The parameters are taken by value because a coroutine may outlive the statement that started
    // it; a reference to the caller's string could be gone when the flow resumes.
    const auto message = co_await OnlineService::UnlockAchievement(name).Task();
    *out = message.Data();
}

// Gives each test its own data folder and the helpers to restart the engine on it.
class OnlineServiceTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        // MakeSettings reads `dir`, so the folder is created before the base SetUp runs.
        folder = std::make_unique<Testing::TemporaryDirectory>("grimhollow_online");
        dir = folder->Path();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The reverse order of SetUp: the engine is torn down while its data folder still exists.
        EngineFixture::TearDown();
        folder.reset();
    }
    ApplicationSettings MakeSettings() const override {
        auto s = EngineFixture::MakeSettings();
        s.persistentDataPath = dir.string();
        s.online = online;
        return s;
    }
    // Keeps the folder, so the new service finds the state file of the previous one. The settings
    // are built anew, which is how a changed `online` takes effect.
    void Restart() {
        Application::Shutdown();
        Application::Initialize(MakeSettings());
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on and
    // reports its own failures as well.
    void InitializeService() {
        bool done = false;
        OnlineService::Initialize().OnComplete([&](const auto&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }, 100));
        ASSERT_TRUE(OnlineService::IsInitialized());
    }
    template <class T>
    OnlineMessage<T> Wait(const OnlineRequest<T>& request) {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(RunUntil([&] { return request.IsAnswered(); }, 1000));
        std::optional<OnlineMessage<T>> answer;
        // The answer is already in by now, so the callback runs within this line and `answer` is
        // filled before the return. After a timeout it stays empty, and the fallback error is
        // returned instead.
        request.OnComplete([&](const OnlineMessage<T>& m) { answer = m; });
        return answer.value_or(OnlineMessage<T>::Failure(-1, "no answer"));
    }
    fs::path StateFile() const { return dir / "platform" / "online_state.json"; }
    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Creates the parent folder first, since an ofstream does not, and a test may write the state
    // file before the service has made "platform".
    void WriteFile(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::unique_ptr<Testing::TemporaryDirectory> folder;
    fs::path dir;
    OnlineSettings online;
};

TEST_F(OnlineServiceTest, AnswersArriveOnALaterFrameAfterTheSetLatency) {
    struct Case {
        int frames;
        float seconds;
        int expectedFrames;
    };
    // At 72 frames a second, 0.1 s have passed after the 8th frame.
    const Case cases[] = {{1, 0.0f, 1}, {0, 0.0f, 1}, {3, 0.0f, 3}, {1, 0.1f, 8}};
    for (const auto& c : cases) {
        online.latencyFrames = c.frames;
        online.latencySeconds = c.seconds;
        Restart();
        int ran = 0;
        bool answered = false;
        const auto request = OnlineService::Initialize();
        request.OnComplete([&](const OnlineMessage<PlatformInitialized>& m) {
            EXPECT_FALSE(m.IsError());
            answered = true;
        });
        // No frame has run since the call, so neither the callback nor the initialized flag may
        // have changed.
        EXPECT_FALSE(answered);
        EXPECT_FALSE(OnlineService::IsInitialized());
        // The bound of 100 makes a lost answer fail the comparison below instead of hanging the
        // test.
        while (!answered && ran < 100) {
            RunFrames(1);
            ++ran;
        }
        EXPECT_EQ(ran, c.expectedFrames) << c.frames << " frames, " << c.seconds << " s";
        EXPECT_TRUE(OnlineService::IsInitialized());
    }
}

TEST_F(OnlineServiceTest, CallsAnswerWithTheErrorTheyAreSetTo) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    struct Case {
        OnlineOperation operation;
        std::function<OnlineError()> call;
    };
    // Each entry makes its call afresh when invoked, so one table serves the uninitialized, the
    // working and the failing state. ReadLeaderboard appears twice because two methods share that
    // switch.
    const Case cases[] = {
        {OnlineOperation::GetLoggedInUser, [&] { return Wait(OnlineService::GetLoggedInUser()).GetError(); }},
        {OnlineOperation::UnlockAchievement,
         [&] { return Wait(OnlineService::UnlockAchievement("A")).GetError(); }},
        {OnlineOperation::ReadLeaderboard,
         [&] {
             return Wait(OnlineService::GetLeaderboardEntries("b", 5, LeaderboardFilterType::None,
                                                              LeaderboardStartAt::Top))
                 .GetError();
         }},
        {OnlineOperation::ReadLeaderboard,
         [&] { return Wait(OnlineService::GetLeaderboardEntriesAfterRank("b", 5, 2)).GetError(); }},
        {OnlineOperation::WriteLeaderboard,
         [&] { return Wait(OnlineService::WriteLeaderboardEntry("b", 7, bytes)).GetError(); }},
        {OnlineOperation::GetCloudStorageDirectory,
         [&] { return Wait(OnlineService::GetCloudStorageDirectory()).GetError(); }},
    };
    // Runs before InitializeService, while the service still refuses these calls.
    for (const auto& c : cases) {
        EXPECT_EQ(c.call().code, OnlineErrorCodes::NotInitialized);
    }
    InitializeService();
    for (const auto& c : cases) {
        // A successful answer carries error code 0. This shows that the call works before the
        // switch is set, so the failure after it comes from the switch alone.
        EXPECT_EQ(c.call().code, 0);
        OnlineService::SetFailure(c.operation, true);
        EXPECT_EQ(c.call().code, OnlineErrorCodes::RequestFailed);
        OnlineService::SetFailure(c.operation, false);
    }
    // Nothing a failed call asked for happened.
    OnlineService::SetFailure(OnlineOperation::WriteLeaderboard, true);
    // Board "c" has not been used before, whereas "b" already holds a row from the loop above. An
    // empty "c" thus proves that the failed write stored nothing.
    Wait(OnlineService::WriteLeaderboardEntry("c", 7, bytes));
    OnlineService::SetFailure(OnlineOperation::WriteLeaderboard, false);
    const auto board = Wait(
        OnlineService::GetLeaderboardEntries("c", 5, LeaderboardFilterType::None, LeaderboardStartAt::Top));
    EXPECT_TRUE(board.Data().entries.empty());

    // The switches are filled from the settings when the service is created, so this one needs a
    // restart to count.
    online.failInitialize = true;
    Restart();
    EXPECT_TRUE(Wait(OnlineService::Initialize()).IsError());
    EXPECT_FALSE(OnlineService::IsInitialized());
}

TEST_F(OnlineServiceTest, AnAchievementIsJustUnlockedOnlyOnce) {
    online.userId = 4242;
    online.readableId = "reader";
    Restart();
    InitializeService();
    const auto user = Wait(OnlineService::GetLoggedInUser());
    EXPECT_EQ(user.Data().id, 4242u);
    EXPECT_EQ(user.Data().readableId, "reader");

    // Shared pointers let a flow store its result even if the test body has already been left by a
    // failed ASSERT.
    auto first = std::make_shared<std::optional<AchievementUpdate>>();
    auto second = std::make_shared<std::optional<AchievementUpdate>>();
    // Two flows ask for the same name. The insert into the user's set succeeds for the first
    // alone, so just one of the answers may say justUnlocked.
    AwaitUnlock("FIRST_BLOOD", first).Forget(flows);
    AwaitUnlock("FIRST_BLOOD", second).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return first->has_value() && second->has_value(); }, 10));
    EXPECT_TRUE((*first)->justUnlocked);
    EXPECT_FALSE((*second)->justUnlocked);
    EXPECT_EQ(OnlineService::UnlockedAchievements(), std::vector<std::string>{"FIRST_BLOOD"});
    EXPECT_EQ(Wait(OnlineService::UnlockAchievement("")).GetError().code, OnlineErrorCodes::InvalidArgument);
}

// Nothing is flushed by hand before the restart: the write and the unlock have each saved the
// state within their own call.
TEST_F(OnlineServiceTest, StateSurvivesARestartAndTheBetterScoreIsKept) {
    InitializeService();
    const std::vector<std::uint8_t> loadout{5, 4, 2, 0};
    EXPECT_TRUE(Wait(OnlineService::WriteLeaderboardEntry("arcade_mode", 900, loadout)).Data().didUpdate);
    Wait(OnlineService::UnlockAchievement("SURVIVOR"));

    Restart();
    InitializeService();
    EXPECT_EQ(OnlineService::UnlockedAchievements(), std::vector<std::string>{"SURVIVOR"});
    EXPECT_FALSE(Wait(OnlineService::UnlockAchievement("SURVIVOR")).Data().justUnlocked);
    const std::vector<std::uint8_t> worse{1, 1, 1, 1};
    // 800 is worse than the 900 read back from the file, so this also proves that the stored row
    // takes part in the comparison after a restart.
    EXPECT_FALSE(Wait(OnlineService::WriteLeaderboardEntry("arcade_mode", 800, worse)).Data().didUpdate);
    const auto board = Wait(OnlineService::GetLeaderboardEntries(
        "arcade_mode", 10, LeaderboardFilterType::None, LeaderboardStartAt::CenteredOnViewerOrTop));
    ASSERT_EQ(board.Data().entries.size(), 1u);
    const auto& row = board.Data().entries[0];
    EXPECT_EQ(row.rank, 1);
    EXPECT_EQ(row.score, 900);
    // The bytes belong to the score they came with: the refused write must not replace them with
    // `worse`.
    EXPECT_EQ(row.extraData, loadout);
    EXPECT_EQ(row.user.id, online.userId);
    // An unreadable state file would have been logged as an error, so an empty list shows that the
    // saved file was read back without complaint.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(OnlineServiceTest, AnUnreadableStateFileIsLoggedKeptAsideAndReplaced) {
    // Each text breaks a different rule: no JSON, no object at the top, an unknown version, a key
    // that is not a user id, an achievement that is not a string, a byte above 255, and a score
    // above the signed 64-bit range.
    const char* files[] = {
        "not json at all",
        "[]",
        R"({"version": 2, "users": {}})",
        R"({"version": 1, "users": {"abc": {"readableId": "x", "achievements": [], "leaderboards": {}}}})",
        R"({"version": 1, "users": {"7": {"readableId": "x", "achievements": [3], "leaderboards": {}}}})",
        R"({"version": 1, "users": {"7": {"readableId": "x", "achievements": [],
            "leaderboards": {"b": {"score": 1, "extraData": [256]}}}}})",
        R"({"version": 1, "users": {"7": {"readableId": "x", "achievements": [],
            "leaderboards": {"b": {"score": 18446744073709551615, "extraData": []}}}}})",
    };
    for (const char* text : files) {
        Application::Shutdown();
        // Removes the state file and the ".bad" copy of the previous round; otherwise the check
        // for a backup could be met by an old one.
        fs::remove_all(dir / "platform");
        WriteFile(StateFile(), text);
        // Cleared just before the start, so that the one expected error belongs to this file.
        log.Clear();
        Application::Initialize(MakeSettings());
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("could not be read"), std::string::npos);
        EXPECT_TRUE(fs::exists(StateFile().string() + ".bad")) << text;

        InitializeService();
        EXPECT_TRUE(OnlineService::UnlockedAchievements().empty());
        EXPECT_TRUE(Wait(OnlineService::UnlockAchievement("AGAIN")).Data().justUnlocked);
        // The second start has to read the file that replaced the broken one. Finding "AGAIN"
        // shows that saving still worked after the move.
        Restart();
        EXPECT_EQ(OnlineService::UnlockedAchievements(), std::vector<std::string>{"AGAIN"}) << text;
    }
}

// Unlike the test before, this one leaves the folder alone between rounds, so the backups pile up
// and have to get different names: ".bad", ".bad.1" and ".bad.2".
TEST_F(OnlineServiceTest, EachUnreadableStateFileIsKeptUnderANewNumberedName) {
    const std::vector<std::string> texts = {"first broken", "second broken", "third broken"};
    for (const std::string& text : texts) {
        Application::Shutdown();
        WriteFile(StateFile(), text);
        log.Clear();
        Application::Initialize(MakeSettings());
        ASSERT_EQ(log.Errors().size(), 1u) << text;
    }
    const std::string kept = StateFile().string();
    EXPECT_EQ(ReadFile(kept + ".bad"), texts[0]) << "an earlier backup is never overwritten";
    EXPECT_EQ(ReadFile(kept + ".bad.1"), texts[1]);
    EXPECT_EQ(ReadFile(kept + ".bad.2"), texts[2]);
    // The log was cleared before the last start, so its first error is the one about the third
    // file and has to name the third backup.
    EXPECT_NE(log.Errors()[0].find("kept as \"" + kept + ".bad.2\""), std::string::npos) << log.Errors()[0];
}

TEST_F(OnlineServiceTest, SeededPlayersAndFriendsSurroundTheUser) {
    const auto seed = dir / "seed.json";
    // Lower is better here, so the seeded scores rank from 1000 to 4000. The last entry has the
    // local user's id and a score of 1; if it were taken over, the user would stand first and the
    // 2500 written below would not count as better.
    WriteFile(seed, R"({"friends": [2003],
        "leaderboards": {"mission_1": {"order": "LowerIsBetter", "entries": [
            {"userId": 2001, "readableId": "ash", "score": 1000, "extraData": [1, 2, 3, 4]},
            {"userId": 2002, "readableId": "birch", "score": 2000},
            {"userId": 2003, "readableId": "cedar", "score": 3000},
            {"userId": 2004, "readableId": "dogwood", "score": 4000},
            {"userId": 1001, "readableId": "me from the seed", "score": 1}]}}})");
    online.seedFile = seed.string();
    Restart();
    InitializeService();
    const std::vector<std::uint8_t> none;
    Wait(OnlineService::WriteLeaderboardEntry("mission_1", 2500, none));

    // With the user's 2500 the board reads 1000, 2000, 2500, 3000, 4000. The user is third, and
    // three rows centred there are 2000, 2500 and 3000.
    const auto around = Wait(OnlineService::GetLeaderboardEntries("mission_1", 3, LeaderboardFilterType::None,
                                                                  LeaderboardStartAt::CenteredOnViewer));
    ASSERT_EQ(around.Data().entries.size(), 3u);
    EXPECT_EQ(around.Data().entries[0].user.readableId, "birch");
    EXPECT_EQ(around.Data().entries[1].user.id, 1001u);
    EXPECT_EQ(around.Data().entries[1].rank, 3);
    EXPECT_EQ(around.Data().entries[2].user.readableId, "cedar");
    const auto friends = Wait(OnlineService::GetLeaderboardEntries(
        "mission_1", 10, LeaderboardFilterType::Friends, LeaderboardStartAt::Top));
    // The filter keeps the user as well as the friends: 2500 for the user, then 3000 for the one
    // friend, 2003.
    ASSERT_EQ(friends.Data().entries.size(), 2u);
    EXPECT_EQ(friends.Data().entries[1].user.readableId, "cedar");
    // Rows after rank 3 are 3000 and 4000, with ranks 4 and 5. Asking for 10 gives the two that
    // are left.
    const auto after = Wait(OnlineService::GetLeaderboardEntriesAfterRank("mission_1", 10, 3));
    ASSERT_EQ(after.Data().entries.size(), 2u);
    EXPECT_EQ(after.Data().entries[0].rank, 4);

    // The state file from above is still valid, so the single error after this restart comes from
    // the unknown order in the seed.
    WriteFile(seed, R"({"leaderboards": {"mission_1": {"order": "Sideways"}}})");
    log.Clear();
    Restart();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("order must be HigherIsBetter or LowerIsBetter"), std::string::npos);
}

TEST_F(OnlineServiceTest, CloudStorageLivesUnderTheDataDirectory) {
    InitializeService();
    const auto answer = Wait(OnlineService::GetCloudStorageDirectory());
    ASSERT_FALSE(answer.IsError());
    EXPECT_EQ(fs::path(answer.Data().path), dir / "platform" / "cloud" / std::to_string(online.userId));

    // Without a persistent data path, and with no directory given in the online settings, the
    // service has nowhere to keep files. It still initializes, and just the cloud call reports
    // Unavailable.
    auto s = MakeSettings();
    s.persistentDataPath.clear();
    Application::Shutdown();
    Application::Initialize(s);
    InitializeService();
    EXPECT_EQ(Wait(OnlineService::GetCloudStorageDirectory()).GetError().code, OnlineErrorCodes::Unavailable);
}

}  // namespace
}  // namespace Smeltry
