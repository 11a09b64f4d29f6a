/*
 * Turns a run's value into a grade by comparing it with a table of thresholds, and looks up the
 * threshold for a given grade. The course kind sets the direction: lower is better for Speed,
 * higher for the other kinds.
 */
#include "range/shooting_range_grade_config.h"

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::ShootingRange {

void GradeBoundary::Describe(Smeltry::TypeBuilder<GradeBoundary>& t) {
    t.Field("grade", &GradeBoundary::grade);
    t.Field("gradeTargetValue", &GradeBoundary::gradeTargetValue);
}

// F has no row because GetGrade starts from it. The targets stay 0 until content or
// SetGradeBoundaries fills them.
ShootingRangeGradeConfig::ShootingRangeGradeConfig()
    : gradeBoundaries{GradeBoundary(ShootingRangeGrade::S), GradeBoundary(ShootingRangeGrade::A),
                      GradeBoundary(ShootingRangeGrade::B), GradeBoundary(ShootingRangeGrade::C),
                      GradeBoundary(ShootingRangeGrade::D)} {}

void ShootingRangeGradeConfig::Describe(Smeltry::TypeBuilder<ShootingRangeGradeConfig>& t) {
    t.Field("gradeBoundaries", &ShootingRangeGradeConfig::gradeBoundaries);
    t.Field("courseType", &ShootingRangeGradeConfig::courseType);
}

ShootingRangeGrade ShootingRangeGradeConfig::GetGrade(float newScore) const {
    ShootingRangeGrade result = ShootingRangeGrade::F;
    const bool lowerIsBetter = courseType == ShootingRangeCourseType::Speed;
    for (auto row = gradeBoundaries.rbegin(); row != gradeBoundaries.rend(); ++row) {
        const float target = row->GradeTargetValue();
        // Later passes overwrite earlier ones. With Speed rows 30, 40, 50, 60, 90, a value of 35
        // becomes D, C, B, then A, and fails S.
        if (lowerIsBetter ? newScore < target : newScore > target) result = row->Grade();
    }
    return result;
}

float ShootingRangeGradeConfig::GetGradeBoundaryTargetScore(ShootingRangeGrade grade) const {
    for (const GradeBoundary& row : gradeBoundaries) {
        if (row.Grade() == grade) return row.GradeTargetValue();
    }
    for (const GradeBoundary& row : gradeBoundaries) {
        if (row.Grade() == ShootingRangeGrade::D) return row.GradeTargetValue();
    }
    throw Smeltry::InvalidOperationException(kNoTargetScoreMessage);
}

}  // namespace Grimhollow::ShootingRange
