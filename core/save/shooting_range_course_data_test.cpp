/*
 * Checks the range records as the save singleton holds them after a new game on the standard
 * content, which has courses 1 and 2. The cases cover repeated Init, the way of a new course from
 * the pending to the saved list, and the step from a grade to its target.
 */
#include "core/save/shooting_range_course_data.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

class ShootingRangeCourseDataTest : public Testing::SaveFixture {};

TEST_F(ShootingRangeCourseDataTest, InitAddsAnEntryPerCourseThatNeverCompletedStaysAtF) {
    StartUpContent();
    ShootingRangeCourseData& range = Game().ShootingRangeData();
    // Both courses are there before the test calls Init itself, so the second call shows that
    // known ids gain no further entry.
    ASSERT_EQ(range.CoursesAmount(), 2);
    range.Init(content.gunRangeConfigs);
    EXPECT_EQ(range.CoursesAmount(), 2);
    ShootingRangeDataEntry entry;
    ASSERT_TRUE(range.TryGetCourseData(1, entry));
    EXPECT_EQ(entry.BestGrade(), ShootingRangeGrade::F);
    EXPECT_FLOAT_EQ(entry.BestTime(), 3599.99f);
    EXPECT_FALSE(range.TryGetCourseData(7, entry));
}

TEST_F(ShootingRangeCourseDataTest, UpdatedRecordsReplaceTheStoredOnesOrJoinAsNewCourses) {
    StartUpContent();
    ShootingRangeCourseData& range = Game().ShootingRangeData();
    range.UpdateCourseRecords(
        ShootingRangeDataEntry(2, true, true, 80.0f, 20.0f, 3.0f, ShootingRangeGrade::A));
    // Course 5 is in no configuration, so it has to take the pending way.
    range.UpdateCourseRecords(ShootingRangeDataEntry(5, true, true, 1.0f, 2.0f, 3.0f, ShootingRangeGrade::S));
    ShootingRangeDataEntry entry;
    ASSERT_TRUE(range.TryGetCourseData(2, entry));
    EXPECT_EQ(entry.BestScore(), 80.0f);
    ASSERT_TRUE(range.TryGetCourseData(5, entry)) << "a new course is known at once";
    EXPECT_EQ(range.GetPreviousCourseId(5), 2);
    // The saved list, which the counts read, takes the new course at the next save.
    EXPECT_EQ(range.CoursesAmount(), 2);
    // Only the A of course 2 counts so far; the S of course 5 is still pending.
    EXPECT_EQ(range.AmountOfAGradesAchieved(), 1);
    Game().Save();
    EXPECT_EQ(range.CoursesAmount(), 3);
    EXPECT_EQ(range.AmountOfAGradesAchieved(), 2);
    ASSERT_EQ(range.CourseDataList().size(), 3u);
    EXPECT_EQ(range.CourseDataList()[2].CourseId(), 5);
    // After the save the lookup must lead to the entry in the saved list. The B takes course 5 out
    // of the count, which falls from 2 to 1.
    range.UpdateCourseRecords(ShootingRangeDataEntry(5, true, true, 9.0f, 2.0f, 3.0f, ShootingRangeGrade::B));
    EXPECT_EQ(range.AmountOfAGradesAchieved(), 1) << "the saved entry itself took the new grade";
    // Id 1 is the lowest known and 4 is unknown; both end in the same exception.
    for (int id : {1, 4}) {
        try {
            (void)range.GetPreviousCourseId(id);
            FAIL() << id;
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Previous course does not exist!");
        }
    }
}

TEST_F(ShootingRangeCourseDataTest, TheTargetGradeIsTheNextBetterOne) {
    const struct {
        ShootingRangeGrade best;
        ShootingRangeGrade target;
    } cases[] = {{ShootingRangeGrade::S, ShootingRangeGrade::S},
                 {ShootingRangeGrade::F, ShootingRangeGrade::D},
                 {ShootingRangeGrade::B, ShootingRangeGrade::A}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShootingRangeDataEntry(1, true, true, 0, 0, 0, c.best).GetTargetGrade(), c.target);
    }
}

}  // namespace
}  // namespace Grimhollow::Save
