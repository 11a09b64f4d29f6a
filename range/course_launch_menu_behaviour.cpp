/*
 * Turns a start press into a running course. The press sets shouldStart and hides the menu; the
 * hide calls StartCourse, which launches a detached flow that fades out, replaces the old course
 * with a copy of chosenCourse and fades back in. The flag stays set until that flow ends, so it
 * also tells whether a start is still under way. Starting with the session skips the press, the
 * flag and the fade and goes straight to MakeAndStartCourse. Objects are held through Ref and read
 * again after each wait, since they may be destroyed in between.
 */
#include "range/course_launch_menu_behaviour.h"

#include <exception>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/ui/canvas_animator.h"
#include "range/abstract_shooting_range_course.h"
#include "range/menus/course_real_time_stats_display.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/shooting_range_loadout_previewer_button.h"
#include "range/menus/shooting_range_summary_panel.h"
#include "range/shooting_range_pause_menu_handlers.h"

namespace Grimhollow::ShootingRange {

using Hub::UI::UiAnimationType;

namespace {

// The new course is still inactive when it is filled (it wakes once everything follows it), and the
// container's own walk passes inactive objects by.
void InjectInactive(Sockwell::DependencyContainer& container, Smeltry::Trellin& instance) {
    // The argument true includes inactive children. Components with no registered type or no
    // injectable fields are skipped, so the container sees just those it has something to give.
    for (Smeltry::Component* component : instance.GetComponentsInChildren<Smeltry::Component>(true)) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(*component);
        if (type != nullptr && !Sockwell::DependencyContainer::InjectableFieldsOf(*type).empty())
            container.InjectTo(component);
    }
}

}  // namespace

// The two entries registered with Inject are filled by the container. Of these, MakeAndStartCourse
// cannot do without dependencyContainer, while it passes over a null pauseMenuHandlers.
void CourseLaunchMenuBehaviour::Describe(Smeltry::TypeBuilder<CourseLaunchMenuBehaviour>& t) {
    t.Field("startMissionButton", &CourseLaunchMenuBehaviour::startMissionButton);
    t.Field("leaderboardButton", &CourseLaunchMenuBehaviour::leaderboardButton);
    t.Field("leaderboardPreviewerButton", &CourseLaunchMenuBehaviour::leaderboardPreviewerButton);
    t.Field("loadoutPreviewer", &CourseLaunchMenuBehaviour::loadoutPreviewer);
    t.Field("courseSelectMenuBehaviour", &CourseLaunchMenuBehaviour::courseSelectMenuBehaviour);
    t.Field("canvasAnimator", &CourseLaunchMenuBehaviour::canvasAnimator);
    t.Field("summaryPanel", &CourseLaunchMenuBehaviour::summaryPanel);
    t.Field("realTimeStatsDisplay", &CourseLaunchMenuBehaviour::realTimeStatsDisplay);
    t.Field("currentShootingRangeCoursePrefab", &CourseLaunchMenuBehaviour::currentShootingRangeCoursePrefab);
    t.Field("courseParent", &CourseLaunchMenuBehaviour::courseParent);
    t.Field("startMissionAkEvent", &CourseLaunchMenuBehaviour::startMissionAkEvent);
    t.Field("startWithSession", &CourseLaunchMenuBehaviour::startWithSession);
    t.Inject("dependencyContainer", &CourseLaunchMenuBehaviour::dependencyContainer);
    t.Inject("pauseMenuHandlers", &CourseLaunchMenuBehaviour::pauseMenuHandlers);
    t.Method("HandleStartMissionClicked", &CourseLaunchMenuBehaviour::HandleStartMissionClicked);
    t.Method("HandleLeaderboardRequested", &CourseLaunchMenuBehaviour::HandleLeaderboardRequested);
}

void CourseLaunchMenuBehaviour::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

// Takes back what HandleSceneInitialized added, with the same object and method pair. Either
// button may be unset or already gone, hence the checks.
void CourseLaunchMenuBehaviour::OnDestroy() {
    if (Smeltry::Button* button = startMissionButton.Get())
        button->onClick.Remove(this, &CourseLaunchMenuBehaviour::HandleStartMissionClicked);
    if (Smeltry::Button* button = leaderboardButton.Get())
        button->onClick.Remove(this, &CourseLaunchMenuBehaviour::HandleLeaderboardRequested);
}

void CourseLaunchMenuBehaviour::HandleSceneInitialized() {
    if (Smeltry::Button* button = startMissionButton.Get())
        button->onClick.Add(this, &CourseLaunchMenuBehaviour::HandleStartMissionClicked);
    if (Smeltry::Button* button = leaderboardButton.Get())
        button->onClick.Add(this, &CourseLaunchMenuBehaviour::HandleLeaderboardRequested);
}

void CourseLaunchMenuBehaviour::HandleLoadingScreenHidden() {
    // startWithSession is true by default, so a scene that opens the menu instead must leave the
    // prefab unset or turn the flag off.
    const Smeltry::Trellin* prefab = currentShootingRangeCoursePrefab.Get();
    if (!startWithSession || prefab == nullptr) return;
    chosenCourse = prefab->GetComponent<AbstractShootingRangeCourse>();
    // Nothing is on screen before the first course, so it starts at once, without the fade.
    (void)MakeAndStartCourse();
}

Smeltry::Task<> CourseLaunchMenuBehaviour::Show(
    AbstractShootingRangeCourse* shootingRangeCourse, std::function<void()> onStartRequested,
    std::function<void(AbstractShootingRangeCourse*)> onLeaderboardRequested) {
    // Taken before the wait below: if the course is destroyed while this coroutine is suspended,
    // the Ref reads as null where the raw pointer would dangle.
    const Smeltry::Ref<AbstractShootingRangeCourse> course(shootingRangeCourse);
    if (Hub::Leaderboards::LeaderboardPreviewerButton* preview = leaderboardPreviewerButton.Get();
        preview != nullptr && shootingRangeCourse != nullptr)
        preview->Init(*shootingRangeCourse);
    if (ShootingRangeLoadoutPreviewerButton* loadout = loadoutPreviewer.Get();
        loadout != nullptr && shootingRangeCourse != nullptr)
        loadout->Init(*shootingRangeCourse);
    co_await ShowAsync(UiAnimationType::Forward);
    // The callbacks are only in place once the panel is in.
    chosenCourse = course;
    startMissionRequestCallback = std::move(onStartRequested);
    leaderboardRequestedCallback = std::move(onLeaderboardRequested);
}

// The start button is enabled again here because a press disables it; without this a reopened page
// would ignore its start button. It comes before the canvas check so that it also happens without
// an animator. Going back to the page is animated and awaited, going forward shows it at once.
Smeltry::Task<> CourseLaunchMenuBehaviour::ShowAsync(UiAnimationType type) {
    if (Smeltry::Button* button = startMissionButton.Get()) button->SetInteractable(true);
    Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get();
    if (canvas == nullptr) co_return;
    if (type == UiAnimationType::Backward) {
        co_await canvas->ShowAsync();
    } else {
        canvas->ShowInstant();
    }
}

Smeltry::Task<> CourseLaunchMenuBehaviour::HideAsync(UiAnimationType type) {
    if (type == UiAnimationType::Backward) {
        if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
        // Backing out drops the start callback, so a later press cannot call into the request that
        // was abandoned.
        startMissionRequestCallback = nullptr;
    } else if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) {
        canvas->HideInstant();
    }
    // Hiding is what starts a course, and only after a start press.
    StartCourse();
    // Nothing is awaited here; co_return is what makes this function a coroutine and lets it
    // return a finished Task.
    co_return;
}

void CourseLaunchMenuBehaviour::HandleStartMissionClicked() {
    if (Smeltry::Button* button = startMissionButton.Get()) {
        // A second press finds the button disabled by the first and ends here, so one opening of
        // the page leads to one start.
        if (!button->interactable()) return;
        button->SetInteractable(false);
    }
    // Must be set before the menu is hidden below, because the hide ends in StartCourse, which
    // returns at once while the flag is false.
    shouldStart = true;
    if (startMissionRequestCallback) {
        // Moved to a local before the call, so the callback may set the member again without
        // destroying the function that is running. A moved-from std::function has no specified
        // content, hence the explicit null.
        const std::function<void()> callback = std::move(startMissionRequestCallback);
        startMissionRequestCallback = nullptr;
        callback();
    }
    if (CourseSelectMenuBehaviour* menu = courseSelectMenuBehaviour.Get()) {
        menu->SetShouldKeepGoingFromWhereLeft(false);
        menu->Hide();
    }
}

void CourseLaunchMenuBehaviour::HandleLeaderboardRequested() {
    if (leaderboardRequestedCallback) leaderboardRequestedCallback(chosenCourse.Get());
}

void CourseLaunchMenuBehaviour::StartCourse() {
    if (!shouldStart) return;
    StartCourseFlow().Forget(this);
}

// Fades to full black in 0.5 s, swaps the course while nothing can be seen, and fades back in
// another 0.5 s. Without a headset or its blackout the swap happens straight away.
Smeltry::Task<> CourseLaunchMenuBehaviour::StartCourseFlow() {
    Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance();
    const Smeltry::Ref<Core::Cameras::CameraBlackout> blackout(headset != nullptr ? headset->CameraBlackout()
                                                                                  : nullptr);
    if (Core::Cameras::CameraBlackout* fade = blackout.Get())
        co_await fade->FadeOpacity(1.0f, BLACKOUT_FADE_DURATION);
    const bool started = MakeAndStartCourse();
    if (Core::Cameras::CameraBlackout* fade = blackout.Get())
        co_await fade->FadeOpacity(0.0f, BLACKOUT_FADE_DURATION);
    // Cleared after success and failure alike, and before the menu is shown again; left set, the
    // next hide would start a course without a press.
    shouldStart = false;
    if (started) co_return;
    // A course that could not start leaves the player where the start was pressed.
    if (CourseSelectMenuBehaviour* menu = courseSelectMenuBehaviour.Get()) {
        menu->SetShouldKeepGoingFromWhereLeft(true);
        menu->Show();
    }
}

// The old course goes first, whatever happens next, so a failed start leaves no current course.
// Every failure return comes without OnCourseCreated.
bool CourseLaunchMenuBehaviour::MakeAndStartCourse() {
    if (AbstractShootingRangeCourse* old = currentShootingRangeCourse.Get())
        Smeltry::Object::Destroy(old->GetTrellin());
    currentShootingRangeCourse = nullptr;
    const AbstractShootingRangeCourse* prefab = chosenCourse.Get();
    // Without a session (its set-up failed and was logged) there is nobody to hand the course to.
    if (prefab == nullptr || dependencyContainer.Get() == nullptr) return false;
    const Smeltry::Button* start = startMissionButton.Get();
    startMissionAkEvent.Post(start != nullptr ? start->GetTrellin() : GetTrellin());
    Smeltry::Trellin* instance = Smeltry::Instantiate(prefab->GetTrellin(), courseParent.Get());
    auto* course = instance->GetComponent<AbstractShootingRangeCourse>();
    // A copy without the course component is destroyed again, so no stray object stays under
    // courseParent.
    if (course == nullptr) {
        Smeltry::Object::Destroy(instance);
        return false;
    }
    currentShootingRangeCourse = course;
    try {
        // The display, the pause handlers and the summary panel get the course while it is still
        // inactive, so they are attached before its first event. Injection precedes Init, and
        // StartGame comes last, on an active object.
        if (CourseRealTimeStatsDisplay* stats = realTimeStatsDisplay.Get()) stats->Init(course);
        if (ShootingRangePauseMenuHandlers* handlers = pauseMenuHandlers.Get()) handlers->Init(course);
        if (Sockwell::DependencyContainer* container = dependencyContainer.Get())
            InjectInactive(*container, *instance);
        if (ShootingRangeSummaryPanel* panel = summaryPanel.Get()) panel->Init(course);
        course->Init();
        instance->SetActive(true);
        course->StartGame();
    } catch (const std::exception& error) {
        // Init throws, for example, when the range has no gun behaviour. The half-wired copy is
        // removed, and false makes StartCourseFlow bring the menu back.
        Smeltry::Debug::LogErrorWithStackTrace(error);
        currentShootingRangeCourse = nullptr;
        Smeltry::Object::Destroy(instance);
        return false;
    }
    // Raised outside the try block, so an exception from a listener is not taken for a failed
    // start.
    OnCourseCreated.Invoke(course);
    return true;
}

}  // namespace Grimhollow::ShootingRange
