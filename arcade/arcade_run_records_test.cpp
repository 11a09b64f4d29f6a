/*
 * Checks the score text, the post to the arcade board and the rule for replacing the saved best.
 * The board test posts a score and reads it back through the leaderboard API over several frames.
 * The best-score test looks at both the entry in memory and the presence of save.json on disk,
 * which is why the fixture can find and delete that file.
 */
#include "arcade/arcade_run_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "arcade/arcade_test_support.h"
#include "core/platform/leaderboards_api.h"
#include "core/platform/platform_test_support.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Arcade {
namespace {

class ArcadeRunRecordsTest : public Testing::ArcadeContentFixture {
  protected:
    // Searches the whole tree under data, so the check does not depend on which subfolder holds
    // the save.
    bool SaveFileExists() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json") return true;
        }
        return false;
    }
    void RemoveSaveFiles() const {
        // Paths are gathered before anything is removed, because deleting entries during a
        // recursive directory walk leaves it unspecified what the iterator still visits.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json") files.push_back(entry.path());
        }
        for (const auto& file : files) std::filesystem::remove(file);
    }
};

TEST_F(ArcadeRunRecordsTest, PointsAreWrittenAsSevenDigitsAndPts) {
    struct Case {
        int score;
        const char* text;
    };
    for (const Case& c : {Case{0, "0000000pts"}, Case{1234, "0001234pts"}, Case{9999999, "9999999pts"}}) {
        EXPECT_EQ(ArcadeRunRecords::PointsText(c.score), c.text);
    }
}

TEST_F(ArcadeRunRecordsTest, APostedRunReachesTheArcadeBoard) {
    // The service may already be running in this process, so it is started only when needed.
    if (!Smeltry::OnlineService::IsInitialized()) (void)Smeltry::OnlineService::Initialize();
    RunFrames(2);
    Save::ArcadeModeSessionData& run = StartRun();
    run.SetScore(1234);
    ArcadeRunRecords::PostScore(run);
    // The post completes on a later frame; the board is read after it.
    RunFrames(30);
    auto read = Platform::Testing::StartCapturing(
        flows, Platform::LeaderboardsApi::GetLeaderboard(
                   {ArcadeRunRecords::kLeaderboardApiName, Platform::LeaderboardRequestType::GlobalTop, 10}));
    ASSERT_TRUE(RunUntil([&] { return read->has_value(); }, 200));
    // There are two layers of optional here: the outer one says the request has finished, the
    // inner one whether it brought back a board.
    const std::optional<Platform::Leaderboard>& board = **read;
    ASSERT_TRUE(board.has_value());
    ASSERT_GT(board->EntryCount(), 0);
    EXPECT_EQ(board->Entries()[0].Score(), 1234);
}

TEST_F(ArcadeRunRecordsTest, OnlyAFirstOrStrictlyHigherRunBecomesTheSavedBest) {
    struct Case {
        int stored;
        int run;
        bool recorded;
    };
    // The three rows cover no best yet, a tie and a win by a single point.
    for (const Case& c : {Case{0, 5000, true}, Case{5000, 5000, false}, Case{5000, 5001, true}}) {
        SCOPED_TRACE(::testing::Message() << c.run << " against " << c.stored);
        Save::SaveGameData& save = *Save::SaveGameData::Instance();
        save.PersistentArcadeData().UpdateBestEntry(Save::ArcadeScoreEntry("someone", 5, 2, {}, c.stored));
        // This has to come before TryRecordBest: a save.json left from earlier or from the
        // previous row would make the final file check pass or fail for the wrong reason.
        RemoveSaveFiles();
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetScore(c.run);
        EXPECT_EQ(ArcadeRunRecords::TryRecordBest(run), c.recorded);
        EXPECT_EQ(save.PersistentArcadeData().BestScoreEntry().Score(), c.recorded ? c.run : c.stored);
        EXPECT_EQ(SaveFileExists(), c.recorded) << "a new best is saved at once, and only a new best";
    }
}

}  // namespace
}  // namespace Grimhollow::Arcade
