#pragma once

#include <string>

#include "core/config/override_loadout.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Grimhollow::Config {

// One course of the shooting range.
class ShootingRangeCourseConfig : public Smeltry::Asset {
    SMELTRY_TYPE(ShootingRangeCourseConfig, Smeltry::Asset)

  public:
    // A new course gets a GUID of its own; the one in its file replaces it when it is loaded.
    ShootingRangeCourseConfig();

    // The course's identity (not the GUID of the file that holds it).
    const std::string& Guid() const { return guid; }
    const std::string& LeaderboardApiName() const { return leaderboardApiName; }
    // Orders the courses and keys their saved records.
    int CourseId() const { return courseId; }
    const std::string& CourseName() const { return courseName; }
    const std::string& CourseNameLocalizationId() const { return courseNameLocalizationId; }
    const std::string& CourseNameSuffix() const { return courseNameSuffix; }
    const std::string& CourseDescription() const { return courseDescription; }
    bool IsTrainingCourse() const { return isTrainingCourse; }
    const Save::OverrideLoadout& CustomLoadout() const { return customLoadout; }
    // The range room's grade configuration asset.
    const Smeltry::Ref<Smeltry::Asset>& GradeConfig() const { return gradeConfig; }
    // Courses made in code (tools, tests) rather than read from content.
    void SetCourseId(int id) { courseId = id; }
    void SetCourseName(std::string name) { courseName = std::move(name); }
    void SetLeaderboardApiName(std::string name) { leaderboardApiName = std::move(name); }
    void SetIsTrainingCourse(bool value) { isTrainingCourse = value; }
    void SetGradeConfig(Smeltry::Asset* config) { gradeConfig = config; }

    static void Describe(Smeltry::TypeBuilder<ShootingRangeCourseConfig>& t);

  private:
    std::string guid;
    std::string leaderboardApiName;
    int courseId = 0;
    std::string courseName;
    std::string courseNameLocalizationId;
    std::string courseNameSuffix;
    std::string courseDescription;
    bool isTrainingCourse = false;
    Save::OverrideLoadout customLoadout;
    Smeltry::Ref<Smeltry::Asset> gradeConfig;
};

}  // namespace Grimhollow::Config
