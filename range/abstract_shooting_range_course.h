#pragma once

#include <cstdint>

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::ShootingRange {

enum class ShootingRangeCourseType : std::int32_t { Speed = 0, Accuracy = 1, Quickdraw = 2 };

// One of the range's courses. Stands in for the range's: only its kind.
class AbstractShootingRangeCourse : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractShootingRangeCourse, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractShootingRangeCourse>&) {}

    ShootingRangeCourseType CourseType() const { return courseType; }
    void SetCourseType(ShootingRangeCourseType type) { courseType = type; }

    // The new best grade, raised before the course writes its records into the save.
    Smeltry::Event<int> OnGradeChanged;

  private:
    ShootingRangeCourseType courseType = ShootingRangeCourseType::Speed;
};

}  // namespace Grimhollow::ShootingRange
