/*
 * Checks the grade table from both sides: thresholds set in code, covering direction, strictness,
 * row order and missing rows, and a table loaded from JSON that re-grades a saved best. Most cases
 * sit on or near a threshold, where a change from a strict to a loose comparison would show.
 */
#include "range/shooting_range_grade_config.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/config/config_test_support.h"
#include "core/config/shooting_range_course_config.h"
#include "core/save/shooting_range_course_data.h"
#include "engine/object/exceptions.h"
#include "range/register_types.h"

namespace Grimhollow::ShootingRange {
namespace {

using Grade = ShootingRangeGrade;

// Builds a full table in the usual order, best grade first. Arguments fall in value for kinds
// where higher is better and rise for Speed.
std::vector<GradeBoundary> Rows(float s, float a, float b, float c, float d) {
    return {GradeBoundary(Grade::S, s), GradeBoundary(Grade::A, a), GradeBoundary(Grade::B, b),
            GradeBoundary(Grade::C, c), GradeBoundary(Grade::D, d)};
}

class ShootingRangeGradeConfigTest : public Config::Testing::ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        // Registration has to come before any Load call, since the JSON names its types and enum
        // values by string.
        RegisterShootingRangeTypes();
    }
};

TEST_F(ShootingRangeGradeConfigTest, GradesByStrictThresholdsInTheCourseKindsDirection) {
    struct Case {
        ShootingRangeCourseType type;
        float value;
        Grade expected;
    };
    // No SetCourseType here: Speed is the default kind, so this table also relies on that default.
    ShootingRangeGradeConfig speed;
    speed.SetGradeBoundaries(Rows(30, 40, 50, 60, 90));
    ShootingRangeGradeConfig accuracy;
    accuracy.SetCourseType(ShootingRangeCourseType::Accuracy);
    accuracy.SetGradeBoundaries(Rows(900, 800, 700, 600, 500));
    ShootingRangeGradeConfig quickdraw;
    quickdraw.SetCourseType(ShootingRangeCourseType::Quickdraw);
    quickdraw.SetGradeBoundaries(Rows(90, 80, 70, 60, 50));
    // Every comparison with NaN is false, so no row is beaten in either direction and the grade
    // stays F.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values equal to a threshold miss that row: 30.0 in the Speed table is not below 30 but is
    // below 40, so it earns A, and 90.0 beats nothing and gets F. In the Quickdraw table 65 beats
    // 60 and 50 but not 70, which gives C.
    for (const Case& c : {Case{ShootingRangeCourseType::Speed, 29.9f, Grade::S},
                          Case{ShootingRangeCourseType::Speed, 30.0f, Grade::A},
                          Case{ShootingRangeCourseType::Speed, 59.0f, Grade::C},
                          Case{ShootingRangeCourseType::Speed, 90.0f, Grade::F},
                          Case{ShootingRangeCourseType::Speed, nan, Grade::F},
                          Case{ShootingRangeCourseType::Accuracy, 900.0f, Grade::A},
                          Case{ShootingRangeCourseType::Accuracy, 900.1f, Grade::S},
                          Case{ShootingRangeCourseType::Accuracy, 500.0f, Grade::F},
                          Case{ShootingRangeCourseType::Accuracy, nan, Grade::F},
                          Case{ShootingRangeCourseType::Quickdraw, 65.0f, Grade::C},
                          Case{ShootingRangeCourseType::Quickdraw, 50.0f, Grade::F}}) {
        const ShootingRangeGradeConfig& config = c.type == ShootingRangeCourseType::Speed      ? speed
                                                 : c.type == ShootingRangeCourseType::Accuracy ? accuracy
                                                                                               : quickdraw;
        EXPECT_EQ(config.GetGrade(c.value), c.expected) << static_cast<int>(c.type) << " " << c.value;
    }
}

TEST_F(ShootingRangeGradeConfigTest, TheEarliestBeatenRowWinsAndAnEmptyTableGradesEverythingF) {
    ShootingRangeGradeConfig shuffled;
    shuffled.SetCourseType(ShootingRangeCourseType::Accuracy);
    shuffled.SetGradeBoundaries(
        {GradeBoundary(Grade::C, 100), GradeBoundary(Grade::S, 300), GradeBoundary(Grade::A, 200)});
    // The scan runs A, S, C and 350 beats all three, so the C row, read last, overwrites the
    // better grades. Table order decides, not the rank of the grade.
    EXPECT_EQ(shuffled.GetGrade(350), Grade::C) << "the C row comes first and is beaten too";
    // Here 250 beats A at 200, misses S at 300, then beats C at 100, and C again has the last
    // word.
    EXPECT_EQ(shuffled.GetGrade(250), Grade::C);
    EXPECT_EQ(shuffled.GetGrade(50), Grade::F);

    ShootingRangeGradeConfig empty;
    empty.SetGradeBoundaries({});
    // Both extremes are tried, so F cannot be the result of a value merely being on the wrong
    // side.
    EXPECT_EQ(empty.GetGrade(-1000.0f), Grade::F);
    EXPECT_EQ(empty.GetGrade(1000.0f), Grade::F);
}

TEST_F(ShootingRangeGradeConfigTest, FShowsWhatDNeedsAndATableWithoutDCannotSay) {
    ShootingRangeGradeConfig config;
    config.SetGradeBoundaries(Rows(30, 40, 50, 60, 90));
    EXPECT_FLOAT_EQ(config.GetGradeBoundaryTargetScore(Grade::A), 40.0f);
    // F is not in the table, so the lookup falls back to the D row and its 90.
    EXPECT_FLOAT_EQ(config.GetGradeBoundaryTargetScore(Grade::F), 90.0f);

    config.SetGradeBoundaries({GradeBoundary(Grade::S, 30)});
    EXPECT_FLOAT_EQ(config.GetGradeBoundaryTargetScore(Grade::S), 30.0f);
    // B has no row and F never has one here; with D gone as well, the fallback finds nothing and
    // both lookups throw.
    for (Grade missing : {Grade::B, Grade::F}) {
        try {
            // The call must throw; reaching the line after it records a failure without ending the
            // loop.
            config.GetGradeBoundaryTargetScore(missing);
            ADD_FAILURE() << "a grade with no row and no D row has no threshold";
        } catch (const Smeltry::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), ShootingRangeGradeConfig::kNoTargetScoreMessage);
        }
    }
}

TEST_F(ShootingRangeGradeConfigTest, GradeValuesRunFromSToF) {
    // The numbers matter because grades are compared through them, with the smaller one being
    // better.
    EXPECT_EQ(ShootingRangeGradeExtensions::GradeValue(Grade::S), 0);
    EXPECT_EQ(ShootingRangeGradeExtensions::GradeValue(Grade::D), 4);
    EXPECT_EQ(ShootingRangeGradeExtensions::GradeValue(Grade::F), 5);
}

// The save re-grades a stored best through the course configuration's grade asset.
TEST_F(ShootingRangeGradeConfigTest, LoadsFromContentAndRegradesTheSavedBest) {
    const auto* grades = Load<ShootingRangeGradeConfig>("Range/AccuracyGrades.asset.json", R"({
        "type": "ShootingRangeGradeConfig", "fields": {"courseType": "Accuracy", "gradeBoundaries": [
            {"grade": "S", "gradeTargetValue": 900}, {"grade": "A", "gradeTargetValue": 800},
            {"grade": "B", "gradeTargetValue": 700}, {"grade": "C", "gradeTargetValue": 600},
            {"grade": "D", "gradeTargetValue": 500}]}})");
    ASSERT_NE(grades, nullptr);
    EXPECT_EQ(grades->CourseType(), ShootingRangeCourseType::Accuracy);
    EXPECT_EQ(grades->GetGrade(750.0f), Grade::B);
    // The course points to its grade table by path, the same path the table was loaded from above.
    const auto* course = Load<Config::ShootingRangeCourseConfig>("Range/Accuracy.asset.json", R"({
        "type": "ShootingRangeCourseConfig", "fields": {"courseId": 4,
        "gradeConfig": {"path": "Range/AccuracyGrades.asset.json"}}})");
    ASSERT_NE(course, nullptr);
    // The entry has the course's id, 4, and starts at F, so a different grade afterwards can only
    // come from the update.
    Save::ShootingRangeDataEntry entry(4, true, true, 810.0f, 20.0f, 0.0f, Grade::F);
    entry.UpdateCourseGrade(*course);
    // The A comes from 810, which beats 800 but not 900. The entry's other floats, 20 and 0, would
    // beat no row and leave F.
    EXPECT_EQ(entry.BestGrade(), Grade::A);
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
