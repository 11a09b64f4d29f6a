/*
 * Gives a new course its identity and maps its members to the field names used in its asset file.
 */
#include "core/config/shooting_range_course_config.h"

#include "foundation/guid_reference/guid_reference_component.h"

namespace Grimhollow::Config {

// No setter changes the GUID, so a course made in code keeps the one drawn here.
ShootingRangeCourseConfig::ShootingRangeCourseConfig() : guid(Utils::GuidReference::NewGuid()) {}

void ShootingRangeCourseConfig::Describe(Smeltry::TypeBuilder<ShootingRangeCourseConfig>& t) {
    // These strings are the keys in the asset JSON; renaming one here alone would leave that value
    // in existing files unread.
    t.Field("guid", &ShootingRangeCourseConfig::guid);
    t.Field("leaderboardApiName", &ShootingRangeCourseConfig::leaderboardApiName);
    t.Field("courseId", &ShootingRangeCourseConfig::courseId);
    t.Field("courseName", &ShootingRangeCourseConfig::courseName);
    t.Field("courseNameLocalizationId", &ShootingRangeCourseConfig::courseNameLocalizationId);
    t.Field("courseNameSuffix", &ShootingRangeCourseConfig::courseNameSuffix);
    t.Field("courseDescription", &ShootingRangeCourseConfig::courseDescription);
    t.Field("isTrainingCourse", &ShootingRangeCourseConfig::isTrainingCourse);
    t.Field("customLoadout", &ShootingRangeCourseConfig::customLoadout);
    t.Field("gradeConfig", &ShootingRangeCourseConfig::gradeConfig);
}

}  // namespace Grimhollow::Config
