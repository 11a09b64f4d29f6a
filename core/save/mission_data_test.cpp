/*
 * Checks mission progress from the single time record up to the whole collection: how Init matches
 * entries with missions, how runs change the best time, and how totals and loading behave. Most
 * tests start the content first, which gives the game three missions: the quarry, the harbour and
 * a tutorial. Entries are fetched by GUID through a helper that returns a reference, and such a
 * reference must not be used after Init or a load has rebuilt the list.
 */
#include "core/save/mission_data.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

// Builds a finished run in one expression. The splits are optional, since many cases depend on the
// final time alone; 0 as the final time makes an invalid run.
MissionTime ARun(float final, std::vector<float> splits = {}) {
    MissionTime run;
    for (float split : splits) run.RecordCheckpoint(split);
    run.RecordFinalTime(final);
    return run;
}

class MissionDataTest : public Testing::SaveFixture {
  protected:
    // Dereferences the lookup directly, so it may only be called for a mission that has an entry;
    // use the lookup itself to test for absence.
    MissionDataEntry& Entry(const char* guid) { return *Game().MissionData().TryGetMissionDataEntry(guid); }
};

TEST_F(MissionDataTest, InitMakesEntriesUnlockingOnlyStartingMissionsAndRemovesOrphans) {
    StartUpContent();
    MissionData& missions = Game().MissionData();
    ASSERT_EQ(missions.MissionDataEntries().size(), 3u);
    EXPECT_TRUE(Entry(Testing::kQuarry).IsUnlocked());
    EXPECT_TRUE(Entry(Testing::kQuarry).IsNew());
    EXPECT_FALSE(Entry(Testing::kHarbour).IsUnlocked());
    // Same pointer, not just an equal mission: the entry refers to the loaded configuration.
    EXPECT_EQ(Entry(Testing::kHarbour).Config(), content.missionConfigs[1]);
    EXPECT_EQ(Entry(Testing::kHarbour).CheckpointVersion(), 0u)
        << "a new entry starts at 0, whatever version the mission's layout has";

    // A configuration list without the harbour.
    missions.Init({content.missionConfigs[0], content.missionConfigs[2]});
    EXPECT_EQ(missions.TryGetMissionDataEntry(Testing::kHarbour), nullptr);
    EXPECT_TRUE(log.Contains(
        "Removing mission data entry for GUID mission-harbour. No corresponding MissionConfig."));
    // Removing the harbour shifts the entries behind it, so an index kept from before could lead
    // to the wrong entry or past the end.
    EXPECT_EQ(Entry(Testing::kTutorial).Guid(), Testing::kTutorial)
        << "the lookup follows the shortened list";
}

// One entry goes through a series of runs, each building on the state the last one left, so the
// order of the calls is part of the test.
TEST_F(MissionDataTest, ABestTimeIsReplacedOnlyByAFasterRunAndASlowerRunFillsMissingSplits) {
    StartUpContent();
    MissionDataEntry& quarry = Entry(Testing::kQuarry);
    quarry.NotifyCompletion(ARun(200.0f));
    EXPECT_TRUE(quarry.IsCompleted());
    EXPECT_EQ(quarry.MissionRank(), Config::MissionRank::BRank);
    // Slower than 200, so time and rank stay, but the best has no splits yet and takes these two.
    quarry.NotifyCompletion(ARun(250.0f, {40.0f, 80.0f}));
    EXPECT_EQ(quarry.BestTime().FinalTime(), 200.0f);
    EXPECT_EQ(quarry.BestTime().Checkpoints(), (std::vector<float>{40.0f, 80.0f}));
    quarry.NotifyCompletion(ARun(260.0f, {1.0f}));
    EXPECT_EQ(quarry.BestTime().Checkpoints().size(), 2u) << "stored splits stay";
    // Faster than 200, so the whole run is taken over and its single split replaces the two
    // borrowed ones.
    quarry.NotifyCompletion(ARun(110.0f, {30.0f}));
    EXPECT_EQ(quarry.BestTime().FinalTime(), 110.0f);
    EXPECT_EQ(quarry.MissionRank(), Config::MissionRank::SRank);
    EXPECT_TRUE(quarry.HasRankOrAbove(Config::MissionRank::ARank));

    quarry.NotifyCompletion(ARun(0.0f));
    EXPECT_EQ(quarry.BestTime().FinalTime(), 110.0f) << "a run without a final time keeps the best";

    MissionDataEntry& tutorial = Entry(Testing::kTutorial);
    // The time is stored, but without rank times the rank stays at its default.
    tutorial.NotifyCompletion(ARun(50.0f));
    EXPECT_EQ(tutorial.MissionRank(), Config::MissionRank::DRank) << "no thresholds, no rank";
}

TEST_F(MissionDataTest, ARaisedCheckpointVersionDropsTheSplitsButKeepsTheTime) {
    StartUpContent();
    MissionDataEntry& quarry = Entry(Testing::kQuarry);
    quarry.NotifyCompletion(ARun(200.0f, {50.0f}));
    // The entry is at version 0 already, and an equal version leaves the splits alone.
    quarry.ValidateCheckpointVersion(0);
    EXPECT_EQ(quarry.BestTime().Checkpoints().size(), 1u);
    // From 0 to 3 the layout counts as changed: the split of 50 goes, the final time of 200 stays.
    quarry.ValidateCheckpointVersion(3);
    EXPECT_EQ(quarry.CheckpointVersion(), 3u);
    EXPECT_TRUE(quarry.BestTime().Checkpoints().empty());
    EXPECT_EQ(quarry.BestTime().FinalTime(), 200.0f);
}

TEST_F(MissionDataTest, TickAggregatesCountOnlyStoryMissions) {
    StartUpContent();
    MissionData& missions = Game().MissionData();
    EXPECT_EQ(missions.GetNumberOfMissions(), 2) << "the tutorial is not counted";
    EXPECT_EQ(missions.GetNumberOfStoryMissions(), 2);
    // One tick of four, so no skin is granted and the test sees the totals only.
    Entry(Testing::kQuarry).CompleteNoMiss();
    EXPECT_FALSE(missions.AreAllCompletedNoMiss());
    Entry(Testing::kHarbour).CompleteNoMiss();
    EXPECT_TRUE(missions.AreAllCompletedNoMiss()) << "the tutorial never blocks it";
    // Both story missions have the tick, while the count for another achievement below stays at 0:
    // the ticks are counted independently.
    EXPECT_EQ(missions.GetAmountCompletedNoMiss(), 2);
    EXPECT_EQ(missions.GetAmountCompleteWith1911(), 0);
}

TEST_F(MissionDataTest, UnlockRaisesAndMarksTheMissionNew) {
    StartUpContent();
    MissionDataEntry& harbour = Entry(Testing::kHarbour);
    int raised = 0;
    auto subscription = harbour.OnUnlocked.Add([&raised] { ++raised; });
    harbour.Unlock();
    EXPECT_TRUE(harbour.IsUnlocked() && harbour.IsNew());
    EXPECT_EQ(raised, 1);
    // Playing clears the new marker only; the mission remains unlocked.
    harbour.MissionPlayed();
    EXPECT_FALSE(harbour.IsNew());
}

TEST_F(MissionDataTest, TwoEntriesForOneMissionInAFileKeepTheFirst) {
    StartUpContent();
    // The two entries differ in isCompleted, which shows which of them survived. Loading replaces
    // the list made at start-up, and the lookup below works without another Init because the map
    // is rebuilt as part of loading.
    Game().FromJson(R"({"missionData":{"missionDataEntries":[{"guid":"mission-quarry","isCompleted":true},)"
                    R"({"guid":"mission-quarry","isCompleted":false}]}})");
    ASSERT_EQ(Game().MissionData().MissionDataEntries().size(), 1u);
    EXPECT_TRUE(Entry(Testing::kQuarry).IsCompleted());
}

// Needs neither save nor content, so it uses the plain gtest fixture.
class MissionTimeTest : public ::testing::Test {};

TEST_F(MissionTimeTest, RecordsSplitsInOrderAndIsValidOnlyWithAFinalTime) {
    MissionTime time;
    EXPECT_FALSE(time.IsValid());
    // The answer is the index of the split just added, counted from 0. Splits alone do not make
    // the time valid.
    EXPECT_EQ(time.RecordCheckpoint(12.5f), 0);
    EXPECT_EQ(time.RecordCheckpoint(30.0f), 1);
    time.RecordFinalTime(65.25f);
    EXPECT_TRUE(time.IsValid());
    // The text holds the final time only. 65.25 is exact in binary, so the expected string does
    // not depend on rounding.
    EXPECT_EQ(time.ToString(), "65.25");
}

}  // namespace
}  // namespace Grimhollow::Save
