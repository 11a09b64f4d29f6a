#pragma once

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class ShootingRangePauseMenuHandlers;

// Makes, wires and starts one course at a time. Until the range's menus choose the course, the
// scene names it and it starts once the loading screen is gone, when the session has started.
class CourseLaunchMenuBehaviour : public Smeltry::Cogwork, public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(CourseLaunchMenuBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CourseLaunchMenuBehaviour>& t);

    void HandleLoadingScreenHidden() override;
    // Destroys the course made before, makes a new one from the chosen template, hands it to
    // everything that follows it, then initialises and starts it.
    void StartCourse();
    AbstractShootingRangeCourse* CurrentCourse() const { return currentShootingRangeCourse.Get(); }

    // Every new course, live, initialised and started.
    Smeltry::Event<AbstractShootingRangeCourse*> OnCourseCreated;

    Smeltry::Ref<Smeltry::Trellin> currentShootingRangeCoursePrefab;
    Smeltry::Ref<Smeltry::Transform> courseParent;
    Utils::VellumDropdowns::WiseEvent startMissionAkEvent;
    bool startWithSession = true;

  protected:
    void Awake() override;

  private:
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<ShootingRangePauseMenuHandlers> pauseMenuHandlers;
    Smeltry::Ref<AbstractShootingRangeCourse> currentShootingRangeCourse;
};

}  // namespace Grimhollow::ShootingRange
