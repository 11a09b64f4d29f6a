#pragma once

#include "engine/event/event.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;

class CourseLaunchMenuBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(CourseLaunchMenuBehaviour, Smeltry::Cogwork)

  public:
    Smeltry::Event<AbstractShootingRangeCourse*> OnCourseCreated;
};

}  // namespace Grimhollow::ShootingRange
