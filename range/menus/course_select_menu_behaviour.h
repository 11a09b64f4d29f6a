#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/mission_select/level_select_ui_items.h"
#include "hub/ui/abstract_foldered_hub_menu.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Gameplay {
class EndSessionService;
}
namespace VORN::Tween {
class MoveAnimation;
class ParalleledAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class CourseFolder;
class CourseLaunchMenuBehaviour;
class CourseUiItem;
class ShootingRangeLeaderboardMenuBehaviour;
class ShootingRangeSummaryPanel;

// The range's one menu: the course-types page, a course page and the chosen course's launch panel
// stand side by side. At the first page its back button leaves for the hub, except during the
// range stage of the onboarding, where that way is closed. Hiding keeps the pages, so that after a
// course the menu can come back where the player left it.
class CourseSelectMenuBehaviour : public Hub::UI::AbstractFolderedHubMenu,
                                  public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(CourseSelectMenuBehaviour, Hub::UI::AbstractFolderedHubMenu)

  public:
    static constexpr const char* AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID = "Menus/Home";
    static constexpr const char* NOT_AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID = "Menus/Back";

    static void Describe(Smeltry::TypeBuilder<CourseSelectMenuBehaviour>& t);

    // The range stands in front of its menu: it opens, answering the back action, once the range
    // is in view.
    void HandleLoadingScreenHidden() override;
    void HandleBackRequested() override;
    void Show() override;
    void Hide() override;
    Smeltry::Task<> OpenFolder(Smeltry::Ref<Hub::UI::AbstractUiFolder> newFolder,
                               Hub::UI::UiAnimationType type) override;

    void HandleLoadCourseRequested(AbstractShootingRangeCourse* shootingRangeCourse);
    void HandleLeaderboardRequested(AbstractShootingRangeCourse* shootingRangeCourse);
    void HandleMenuReopened(bool isFolderStatePersistent);
    void BringBackOtherFolders();
    void UpdateBackButton();
    void RefreshTranslations();

    bool ShouldKeepGoingFromWhereLeft() const { return shouldKeepGoingFromWhereLeft; }
    void SetShouldKeepGoingFromWhereLeft(bool value) { shouldKeepGoingFromWhereLeft = value; }

    Smeltry::Ref<CourseLaunchMenuBehaviour> missionLaunchMenu;
    Smeltry::Ref<ShootingRangeLeaderboardMenuBehaviour> missionLeaderboardMenuBehaviour;
    Smeltry::Ref<Smeltry::Text> backButtonText;
    Smeltry::Ref<Smeltry::Trellin> backButtonObject;
    Smeltry::Ref<ShootingRangeSummaryPanel> resultsPanel;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The page `depth` entries below the top of the history, when the history is that deep.
    Hub::UI::AbstractUiFolder* HistoryBelowTop(std::size_t depth) const;
    Smeltry::Task<> RestoreFlow();
    Smeltry::Task<> RangeHideFlow();
    Smeltry::Task<> RangeBackFlow();
    Smeltry::Task<> LoadCourseFlow(Smeltry::Ref<AbstractShootingRangeCourse> course);
    Smeltry::Task<> ReopenFlow(bool isFolderStatePersistent);

    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
    bool shouldKeepGoingFromWhereLeft = false;
    bool subscribed = false;
};

// A course-type tile: unlocked when any course of its page is unlocked in the save.
class CourseTypeUiItem : public Hub::MissionSelect::AbstractMissionTypeUIItem {
    SMELTRY_TYPE(CourseTypeUiItem, Hub::MissionSelect::AbstractMissionTypeUIItem)

  public:
    static void Describe(Smeltry::TypeBuilder<CourseTypeUiItem>& t);

    void Refresh() override;
    void HandleClick() override;
    // The range's tiles leave and come back whole; their page's own canvas does the fading.
    void Hide();
    void Show();
    CourseFolder* Folder() const { return folder.Get(); }

    Smeltry::Event<int> OnLeagueClicked;

    Smeltry::Ref<CourseFolder> folder;
};

// The first page: one tile per course type.
class CourseTypesFolder : public Hub::UI::AbstractUiFolder, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(CourseTypesFolder, Hub::UI::AbstractUiFolder)

  public:
    static void Describe(Smeltry::TypeBuilder<CourseTypesFolder>& t);

    Smeltry::Task<> ShowAsync(Hub::UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(Hub::UI::UiAnimationType type) override;
    void HandleSceneInitialized() override;
    // Applies every course tile's unlock rule, then refreshes the tiles. A tile whose rule fails is
    // logged and stays locked; the others still refresh.
    void RefreshUnlockedCourseUiButtons();

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<CourseTypeUiItem>> courseTypes;

  protected:
    void Awake() override;

  private:
    void HandleTypeClicked(int position) { selectedLeagueIndex = position; }
    void SetOthersShown(bool shown);
    CourseTypeUiItem* SelectedType() const;

    int selectedLeagueIndex = 0;
    // The chosen tile's slide to the first slot and back, made when a course page opens.
    std::shared_ptr<VORN::Tween::MoveAnimation> missionsMoveInAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> missionsMoveOutAnimation;
};

// One course type's page of course tiles. Opening the page slides every tile in from one point
// right of its last slot; the chosen tile stays beside the launch panel.
class CourseFolder : public Hub::UI::AbstractUiFolder {
    SMELTRY_TYPE(CourseFolder, Hub::UI::AbstractUiFolder)

  public:
    static constexpr float MOVE_IN_DURATION = 0.2f;
    static constexpr float MOVE_OUT_DURATION = 0.2f;
    static constexpr float MISSIONS_INITIAL_OFFSET = 400.0f;

    static void Describe(Smeltry::TypeBuilder<CourseFolder>& t);

    CourseFolder();
    ~CourseFolder() override;

    Smeltry::Task<> ShowAsync(Hub::UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(Hub::UI::UiAnimationType type) override;
    CourseUiItem* GetCurrentMissionUiItem() const;
    const std::vector<Smeltry::Ref<CourseUiItem>>& Courses() const { return courses; }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<CourseUiItem>> courses;
    // Each course tile's rectangle, in the order of `courses`; the launch spot is midway between
    // the first two.
    std::vector<Smeltry::Ref<Smeltry::RectTransform>> transforms;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleCourseClicked(int position) { selectedCourseIndex = position; }
    void SetOthersShown(bool shown);

    int selectedCourseIndex = 0;
    // All tiles slide in together as the page opens, and out as the player backs to the types.
    std::shared_ptr<VORN::Tween::ParalleledAnimation> missionsMoveInAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> missionsMoveOutAnimation;
    // The chosen tile's slide to the launch spot and back, made when the launch panel opens.
    std::shared_ptr<VORN::Tween::MoveAnimation> launchMenuMoveInAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> launchMenuMoveOutAnimation;
};

}  // namespace Grimhollow::ShootingRange
