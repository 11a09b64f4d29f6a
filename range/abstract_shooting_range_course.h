#pragma once

#include <cstdint>

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::ShootingRange {

enum class ShootingRangeCourseType : std::int32_t { Speed = 0, Accuracy = 1, Quickdraw = 2 };

class AbstractShootingRangeCourse : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractShootingRangeCourse, Smeltry::Cogwork)

  public:
    ShootingRangeCourseType CourseType() const { return courseType; }

    // The new best grade, raised before the course writes its records into the save.
    Smeltry::Event<int> OnGradeChanged;
    ShootingRangeCourseType courseType = ShootingRangeCourseType::Speed;
};

}  // namespace Grimhollow::ShootingRange
