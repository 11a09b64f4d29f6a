#include "range/course_launch_menu_behaviour.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "range/abstract_shooting_range_course.h"
#include "range/shooting_range_pause_menu_handlers.h"

namespace Grimhollow::ShootingRange {

void CourseLaunchMenuBehaviour::Describe(Smeltry::TypeBuilder<CourseLaunchMenuBehaviour>& t) {
    t.Field("currentShootingRangeCoursePrefab", &CourseLaunchMenuBehaviour::currentShootingRangeCoursePrefab);
    t.Field("courseParent", &CourseLaunchMenuBehaviour::courseParent);
    t.Field("startMissionAkEvent", &CourseLaunchMenuBehaviour::startMissionAkEvent);
    t.Field("startWithSession", &CourseLaunchMenuBehaviour::startWithSession);
    t.Inject("dependencyContainer", &CourseLaunchMenuBehaviour::dependencyContainer);
    t.Inject("pauseMenuHandlers", &CourseLaunchMenuBehaviour::pauseMenuHandlers);
}

void CourseLaunchMenuBehaviour::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void CourseLaunchMenuBehaviour::HandleLoadingScreenHidden() {
    if (startWithSession) StartCourse();
}

void CourseLaunchMenuBehaviour::StartCourse() {
    const Smeltry::Trellin* prefab = currentShootingRangeCoursePrefab.Get();
    // Without a session (its set-up failed and was logged) there is nobody to hand the course to.
    Sockwell::DependencyContainer* container = dependencyContainer.Get();
    if (prefab == nullptr || container == nullptr) return;
    if (AbstractShootingRangeCourse* old = currentShootingRangeCourse.Get())
        Smeltry::Object::Destroy(old->GetTrellin());
    currentShootingRangeCourse = nullptr;
    startMissionAkEvent.Post(GetTrellin());

    Smeltry::Trellin* instance = Smeltry::Instantiate(prefab, courseParent.Get());
    auto* course = instance->GetComponent<AbstractShootingRangeCourse>();
    if (course == nullptr) {
        Smeltry::Object::Destroy(instance);
        return;
    }
    currentShootingRangeCourse = course;
    if (ShootingRangePauseMenuHandlers* handlers = pauseMenuHandlers.Get()) handlers->Init(course);
    if (Sockwell::DependencyContainer* container = dependencyContainer.Get())
        container->InjectToTrellin(instance, true);
    course->Init();
    instance->SetActive(true);
    course->StartGame();
    OnCourseCreated.Invoke(course);
}

}  // namespace Grimhollow::ShootingRange
