#pragma once

#include <string>

#include "core/config/shooting_range_course_config.h"
#include "core/save/save_game_data.h"
#include "range/shooting_range_grade_config.h"

namespace Grimhollow::ShootingRange::MenuFormat {

inline const char* GradeLetter(ShootingRangeGrade grade) {
    switch (grade) {
        case ShootingRangeGrade::S:
            return "S";
        case ShootingRangeGrade::A:
            return "A";
        case ShootingRangeGrade::B:
            return "B";
        case ShootingRangeGrade::C:
            return "C";
        case ShootingRangeGrade::D:
            return "D";
        case ShootingRangeGrade::F:
            return "F";
    }
    return "F";
}

inline const ShootingRangeGradeConfig* GradesOf(const Config::ShootingRangeCourseConfig* config) {
    return config != nullptr ? dynamic_cast<const ShootingRangeGradeConfig*>(config->GradeConfig().Get())
                             : nullptr;
}

inline ShootingRangeCourseType CourseTypeOf(const Config::ShootingRangeCourseConfig* config) {
    const ShootingRangeGradeConfig* grades = GradesOf(config);
    return grades != nullptr ? grades->CourseType() : ShootingRangeCourseType::Speed;
}

// The course's record in the save, when there is a save and it holds one.
inline bool TryGetRecord(const Config::ShootingRangeCourseConfig* config,
                         Save::ShootingRangeDataEntry& entry) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return config != nullptr && save != nullptr &&
           save->ShootingRangeData().TryGetCourseData(config->CourseId(), entry);
}

// "Menus/" + the course's name term with its suffix in place of "{0}".
std::string CourseName(const Config::ShootingRangeCourseConfig& config);

// A value of the course's kind: a time, a five-digit score, or damage per second with `decimals`.
std::string FormatValue(ShootingRangeCourseType type, float value, int dpsDecimals);

}  // namespace Grimhollow::ShootingRange::MenuFormat
