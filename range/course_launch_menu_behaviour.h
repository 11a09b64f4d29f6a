#pragma once

#include <functional>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace Sockwell {
class DependencyContainer;
}
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardPreviewerButton;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class CourseRealTimeStatsDisplay;
class CourseSelectMenuBehaviour;
class ShootingRangeLoadoutPreviewerButton;
class ShootingRangePauseMenuHandlers;
class ShootingRangeSummaryPanel;

// The course menu's last page. Its start button closes the menu, and the page's hide then makes,
// wires and starts one course behind a fade to black; a hide without a start press starts nothing.
// A scene without the menu names its course here and starts it once the loading screen is gone.
class CourseLaunchMenuBehaviour : public Hub::UI::AbstractUiFolder,
                                  public Core::Loading::ISceneInitializedHandler,
                                  public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(CourseLaunchMenuBehaviour, Hub::UI::AbstractUiFolder)

  public:
    static constexpr float BLACKOUT_FADE_DURATION = 0.5f;

    static void Describe(Smeltry::TypeBuilder<CourseLaunchMenuBehaviour>& t);

    Smeltry::Task<> Show(AbstractShootingRangeCourse* shootingRangeCourse,
                         std::function<void()> onStartRequested,
                         std::function<void(AbstractShootingRangeCourse*)> onLeaderboardRequested);
    Smeltry::Task<> ShowAsync(Hub::UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(Hub::UI::UiAnimationType type) override;
    void HandleSceneInitialized() override;
    void HandleLoadingScreenHidden() override;
    void HandleStartMissionClicked();
    void HandleLeaderboardRequested();
    // Starts the chosen course when start was pressed; nobody awaits it.
    void StartCourse();

    AbstractShootingRangeCourse* CurrentCourse() const { return currentShootingRangeCourse.Get(); }
    bool ShouldStart() const { return shouldStart; }

    // Every new course, live, initialised and started.
    Smeltry::Event<AbstractShootingRangeCourse*> OnCourseCreated;

    Smeltry::Ref<Smeltry::Button> startMissionButton;
    Smeltry::Ref<Smeltry::Button> leaderboardButton;
    Smeltry::Ref<Hub::Leaderboards::LeaderboardPreviewerButton> leaderboardPreviewerButton;
    Smeltry::Ref<ShootingRangeLoadoutPreviewerButton> loadoutPreviewer;
    Smeltry::Ref<CourseSelectMenuBehaviour> courseSelectMenuBehaviour;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<ShootingRangeSummaryPanel> summaryPanel;
    Smeltry::Ref<CourseRealTimeStatsDisplay> realTimeStatsDisplay;
    Smeltry::Ref<Smeltry::Transform> courseParent;
    Utils::VellumDropdowns::WiseEvent startMissionAkEvent;
    // The course a scene without the menu starts with its session.
    Smeltry::Ref<Smeltry::Trellin> currentShootingRangeCoursePrefab;
    bool startWithSession = true;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> StartCourseFlow();
    // Steps of a start after the fade: false when the course failed to start.
    bool MakeAndStartCourse();

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<ShootingRangePauseMenuHandlers> pauseMenuHandlers;
    Smeltry::Ref<AbstractShootingRangeCourse> chosenCourse;
    Smeltry::Ref<AbstractShootingRangeCourse> currentShootingRangeCourse;
    std::function<void()> startMissionRequestCallback;
    std::function<void(AbstractShootingRangeCourse*)> leaderboardRequestedCallback;
    bool shouldStart = false;
};

}  // namespace Grimhollow::ShootingRange
