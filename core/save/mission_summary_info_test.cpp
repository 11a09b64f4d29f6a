/*
 * Checks the run summary's defaults and the answers it derives from the run time, the stored best,
 * the target and the end reason. The derived part is a table: each row fills a new summary through
 * the setters and compares the results with the expected columns.
 */
#include "core/save/mission_summary_info.h"

#include <gtest/gtest.h>

#include <string>

namespace Grimhollow::LevelSummary {
namespace {

using Gameplay::EndMissionReason;

// A default record reads as a completed run of 0 seconds, so a summary nobody filled in can't be
// told from a completion by its reason alone.
TEST(MissionSummaryInfoTest, ANewRecordIsEmpty) {
    const MissionSummaryInfo info;
    EXPECT_EQ(info.ThisRunTime(), 0.0f);
    EXPECT_EQ(info.EndMissionReason(), EndMissionReason::Completed);
    EXPECT_EQ(info.MissionConfig(), nullptr);
    EXPECT_FALSE(info.ShouldShowApprenticePerkSuggestionPopup() || info.ShouldShowNoobGunSuggestionPopup() ||
                 info.ShouldShowAdrenalinePopup() || info.ShouldShowProjectilePopup() ||
                 info.ShouldShowTrainingWheelsPopup() || info.HasPlayedHubReturnAudio());
}

TEST(MissionSummaryInfoTest, DerivedPropertiesFollowTheRunAgainstTheStoredBestAndTheTarget) {
    struct Case {
        const char* name;
        float run;
        float previousBest;
        float target;
        EndMissionReason reason;
        float bestTime;
        bool newBest;
        bool previousRecord;
        bool targetThisRun;
        bool targetPreviously;
        float difference;
    };
    // Columns follow the order of `Case`. A tie keeps the old best, since only a strictly lower
    // time is new: 70 against 70 gives no new best. A target of 0 can't be met by a positive time,
    // so 50 and 40 both miss it. Dying voids the target even at 30 against 90, while the timed-out
    // row misses by time, 120 against 90.
    const Case cases[] = {
        {"first completion", 80.0f, 0.0f, 90.0f, EndMissionReason::Completed, 80.0f, true, false, true, false,
         0.0f},
        {"as fast as the best", 70.0f, 70.0f, 90.0f, EndMissionReason::Completed, 70.0f, false, true, true,
         true, 0.0f},
        {"slower", 95.0f, 70.0f, 90.0f, EndMissionReason::Completed, 70.0f, false, true, false, true, 25.0f},
        // The new time is the best, so the run is no distance from it.
        {"faster", 60.0f, 70.0f, 65.0f, EndMissionReason::Completed, 60.0f, true, true, true, false, 0.0f},
        {"died under the target", 30.0f, 0.0f, 90.0f, EndMissionReason::Died, 30.0f, true, false, false,
         false, 0.0f},
        {"timed out", 120.0f, 0.0f, 90.0f, EndMissionReason::TimeOut, 120.0f, true, false, false, false,
         0.0f},
        {"no time-trial task", 50.0f, 40.0f, 0.0f, EndMissionReason::Completed, 40.0f, false, true, false,
         false, 10.0f},
    };
    for (const Case& c : cases) {
        MissionSummaryInfo info;
        info.SetThisRunTime(c.run);
        info.SetPreviousBestTime(c.previousBest);
        info.SetTargetTime(c.target);
        info.SetEndMissionReason(c.reason);
        // Names the row in a failure message, as the checks below are shared by the whole table.
        SCOPED_TRACE(c.name);
        // Exact comparison works here because the result is one of the two input times, not a
        // computed value.
        EXPECT_EQ(info.BestTime(), c.bestTime);
        EXPECT_EQ(info.HasNewBestTime(), c.newBest);
        EXPECT_EQ(info.HasPreviousRecord(), c.previousRecord);
        EXPECT_EQ(info.WasTargetTimeAchievedThisRun(), c.targetThisRun);
        EXPECT_EQ(info.WasTargetTimeAchievedPreviously(), c.targetPreviously);
        EXPECT_FLOAT_EQ(info.Difference(), c.difference);
    }
}

}  // namespace
}  // namespace Grimhollow::LevelSummary
