/*
 * Switches the pause menu's buttons as a range session and its courses go through their stages.
 * Once injection is complete it binds to the menu and sets the idle layout; Init then points it at
 * a course, whose start, finish and give-up events drive CourseStarted and CourseEnded. Menu and
 * course subscriptions are kept apart, so changing the course leaves the exit-to-hub handler in
 * place.
 */
#include "range/shooting_range_pause_menu_handlers.h"

#include "core/config/shooting_range_course_config.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::ShootingRange {

using Gameplay::UI::PauseMenu::PauseMenu;

void ShootingRangePauseMenuHandlers::Describe(Smeltry::TypeBuilder<ShootingRangePauseMenuHandlers>& t) {
    t.Inject("endSessionService", &ShootingRangePauseMenuHandlers::endSessionService);
}

// Without a save instance this answers false, so the buttons then behave as they do outside
// onboarding.
bool ShootingRangePauseMenuHandlers::IsAtRangeOnboarding() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return save != nullptr &&
           save->OnboardingData().OnboardingState() == Save::OnboardingState::State2_GunRange;
}

void ShootingRangePauseMenuHandlers::HandleDependencyInjectionComplete() {
    PauseMenu* menu = PauseMenu::Instance();
    if (menu == nullptr) return;
    boundMenu = menu;
    menuSubscriptions.Clear();
    menuSubscriptions.Add(
        menu->OnExitToHub.Subscribe(this, &ShootingRangePauseMenuHandlers::HandleExitToHub));
    // The defaults have to come first, since the calls below override some of them.
    menu->SetButtonsToDefaultEnabledStates();
    menu->SetCreditsButtonEnabled(false);
    menu->SetMemoriesButtonEnabled(false);
    menu->SetQuitButtonEnabled(false);
    menu->SetRestartButtonEnabled(false);
    menu->SetReplayTutorialButtonEnabled(false);
    menu->SetTasksPanelEnabled(false);
    menu->SetExitToHubButtonEnabled(!IsAtRangeOnboarding());
}

void ShootingRangePauseMenuHandlers::Init(AbstractShootingRangeCourse* course) {
    // Clearing before the null check means Init(nullptr) stops following the last course without
    // starting on another.
    courseSubscriptions.Clear();
    currentCourse = course;
    if (course == nullptr) return;
    courseSubscriptions.Add(
        course->OnCourseStarted.Subscribe(this, &ShootingRangePauseMenuHandlers::CourseStarted));
    courseSubscriptions.Add(
        course->OnCourseFinished.Subscribe(this, &ShootingRangePauseMenuHandlers::CourseEnded));
    courseSubscriptions.Add(
        course->OnCourseGivenUp.Subscribe(this, &ShootingRangePauseMenuHandlers::CourseEnded));
}

void ShootingRangePauseMenuHandlers::CourseStarted() {
    PauseMenu* menu = boundMenu.Get();
    if (menu == nullptr) return;
    menu->SetExitToHubButtonEnabled(false);
    const AbstractShootingRangeCourse* course = currentCourse.Get();
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    // Onboarding with a training course gives true, and restart and quit stay off along with exit
    // to hub. With no course or no config this is false, so restart and quit come on.
    const bool locked = IsAtRangeOnboarding() && config != nullptr && config->IsTrainingCourse();
    menu->SetRestartButtonEnabled(!locked);
    menu->SetQuitButtonEnabled(!locked);
}

void ShootingRangePauseMenuHandlers::CourseEnded() {
    PauseMenu* menu = boundMenu.Get();
    if (menu == nullptr) return;
    // Onboarding is not checked here, so finishing or giving up a course opens the way to the hub
    // even where the idle layout kept it shut.
    menu->SetExitToHubButtonEnabled(true);
    menu->SetRestartButtonEnabled(false);
    menu->SetQuitButtonEnabled(false);
}

void ShootingRangePauseMenuHandlers::HandleExitToHub() {
    ExitToHubAsync(endSessionService).Forget(this);
}

Smeltry::Task<> ShootingRangePauseMenuHandlers::ExitToHubAsync(
    Smeltry::Ref<Gameplay::EndSessionService> service) {
    // When the session does not end, the flow stops here and the hub is not loaded.
    if (!Gameplay::NavNodes::Actions::TryEndSession(service.Get())) co_return;
    // The change belongs to the loader: its clean-up destroys this service, and with it this flow,
    // while the hub goes on loading.
    co_await Core::Loading::HubScene::LoadAsync(
        Gameplay::NavNodes::Actions::DestroySessionOnCleanup(service));
}

void ShootingRangePauseMenuHandlers::HandleDependenciesDestroyed() {
    menuSubscriptions.Clear();
    courseSubscriptions.Clear();
    boundMenu = nullptr;
}

}  // namespace Grimhollow::ShootingRange
