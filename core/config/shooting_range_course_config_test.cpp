/*
 * Writes a gun asset, a grade asset and a course that refers to both, then loads the course and
 * checks its getters. The loadout is nested in the course's own JSON, while the gun and the grades
 * are separate files reached by path.
 */
#include "core/config/shooting_range_course_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace Grimhollow::Config {
namespace {

class ShootingRangeCourseConfigTest : public Testing::ConfigFixture {};

TEST_F(ShootingRangeCourseConfigTest, LoadsEveryFieldWithItsOwnLoadout) {
    // Both referenced assets are written before the course is loaded, so its paths have files to
    // resolve to.
    Write("Guns/B90_0.asset.json", R"({"type": "GunConfig", "fields": {"gunId": 6}})");
    Write("Range/SpeedGrades.asset.json", R"({"type": "NewGameConfig", "fields": {}})");
    // The loadout mixes the forms a field can take: a path, a null reference, a perk by name and a
    // perk by number.
    const auto* course = Load<ShootingRangeCourseConfig>("Range/Speed.asset.json", R"({
        "type": "ShootingRangeCourseConfig", "fields": {
        "guid": "c0a1", "leaderboardApiName": "range_speed", "courseId": 3, "courseName": "Speed",
        "courseNameLocalizationId": "Range/Speed", "courseNameSuffix": "II", "courseDescription": "Be quick",
        "isTrainingCourse": true,
        "customLoadout": {"primaryWeapon": {"path": "Guns/B90_0.asset.json"}, "secondaryWeapon": null,
                          "perk1": "RockSteady", "perk2": 0},
        "gradeConfig": {"path": "Range/SpeedGrades.asset.json"}}})");
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->Guid(), "c0a1");
    EXPECT_EQ(course->LeaderboardApiName(), "range_speed");
    EXPECT_EQ(course->CourseId(), 3);
    EXPECT_EQ(course->CourseName(), "Speed");
    EXPECT_EQ(course->CourseNameLocalizationId(), "Range/Speed");
    EXPECT_EQ(course->CourseNameSuffix(), "II");
    EXPECT_EQ(course->CourseDescription(), "Be quick");
    EXPECT_TRUE(course->IsTrainingCourse());
    ASSERT_TRUE(course->CustomLoadout().PrimaryWeapon());
    EXPECT_EQ(course->CustomLoadout().PrimaryWeapon()->GunId(), 6);
    // A JSON null loads as an empty reference, which tests false.
    EXPECT_FALSE(course->CustomLoadout().SecondaryWeapon());
    EXPECT_EQ(course->CustomLoadout().Perk1(), PerkType::RockSteady);
    EXPECT_EQ(course->CustomLoadout().Perk2(), PerkType::None);
    ASSERT_TRUE(course->GradeConfig());
    // The course names the file without a root, and the loaded asset reports its path with
    // "Assets/" in front.
    EXPECT_EQ(course->GradeConfig()->AssetPath(), "Assets/Range/SpeedGrades.asset.json");
}

}  // namespace
}  // namespace Grimhollow::Config
