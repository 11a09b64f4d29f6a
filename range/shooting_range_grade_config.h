#pragma once

#include <vector>

#include "core/save/shooting_range_course_data.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

using ShootingRangeGrade = Save::ShootingRangeGrade;
using ShootingRangeCourseType = Save::ShootingRangeCourseType;

// Every comparison of grades goes through the grade's number: a smaller one is better.
struct ShootingRangeGradeExtensions {
    static int GradeValue(ShootingRangeGrade grade) { return static_cast<int>(grade); }
};

// One row of a grade table: the threshold a value must beat for the row's grade.
class GradeBoundary {
  public:
    GradeBoundary() = default;
    explicit GradeBoundary(ShootingRangeGrade g, float target = 0.0f) : grade(g), gradeTargetValue(target) {}
    ShootingRangeGrade Grade() const { return grade; }
    float GradeTargetValue() const { return gradeTargetValue; }

    static void Describe(Smeltry::TypeBuilder<GradeBoundary>& t);

  private:
    ShootingRangeGrade grade = ShootingRangeGrade::S;
    float gradeTargetValue = 0.0f;
};

// A course's grade table and its kind, which decides whether a lower or a higher value is better.
class ShootingRangeGradeConfig : public Smeltry::Asset, public Save::IShootingRangeGradeConfig {
    SMELTRY_TYPE(ShootingRangeGradeConfig, Smeltry::Asset)

  public:
    static constexpr const char* kNoTargetScoreMessage =
        "Could not find the target score for the specified grade.";

    ShootingRangeGradeConfig();

    ShootingRangeCourseType CourseType() const override { return courseType; }
    void SetCourseType(ShootingRangeCourseType type) { courseType = type; }
    // Both comparisons are strict; the rows are scanned last to first, so the earliest beaten row
    // in the table wins.
    ShootingRangeGrade GetGrade(float newScore) const override;
    // F has no row of its own and shows what D needs.
    float GetGradeBoundaryTargetScore(ShootingRangeGrade grade) const;
    const std::vector<GradeBoundary>& GradeBoundaries() const { return gradeBoundaries; }
    void SetGradeBoundaries(std::vector<GradeBoundary> rows) { gradeBoundaries = std::move(rows); }

    static void Describe(Smeltry::TypeBuilder<ShootingRangeGradeConfig>& t);

  private:
    std::vector<GradeBoundary> gradeBoundaries;
    ShootingRangeCourseType courseType = ShootingRangeCourseType::Speed;
};

}  // namespace Grimhollow::ShootingRange
