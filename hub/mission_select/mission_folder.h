#pragma once

#include <memory>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Smeltry
namespace VORN::Tween {
class MoveAnimation;
class ParalleledAnimation;
class UIFadeAnimation;
}  // namespace VORN::Tween
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::MissionSelect {

class MissionUiItem;

// One slot of a mission page: the tile and its transform.
struct MissionUiItemData {
    MissionUiItemData() = default;
    MissionUiItemData(MissionUiItem* mission, Smeltry::RectTransform* transform);

    MissionUiItem* Mission() const { return mission.Get(); }
    Smeltry::RectTransform* Transform() const { return transform.Get(); }

    static void Describe(Smeltry::TypeBuilder<MissionUiItemData>& t);

    Smeltry::Ref<MissionUiItem> mission;
    Smeltry::Ref<Smeltry::RectTransform> transform;
};

// A page of up to three mission tiles, cross-fading with the page before or after it.
class MissionFolderPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionFolderPage, Smeltry::Cogwork)

  public:
    static constexpr float ANIMATION_FADE_TIME = 0.25f;

    static void Describe(Smeltry::TypeBuilder<MissionFolderPage>& t);

    MissionFolderPage();
    ~MissionFolderPage() override;

    // Empty slots skipped.
    std::vector<MissionUiItem*> GetMissions() const;
    std::vector<Smeltry::RectTransform*> GetMissionTransforms() const;
    Smeltry::Task<> ShowPage(Smeltry::Action onComplete = {});
    Smeltry::Task<> HidePage(Smeltry::Action onComplete = {});

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    std::vector<MissionUiItemData> missionUiItems;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::UIFadeAnimation> pageFadeInAnimation;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> pageFadeOutAnimation;
};

// One league's missions, three to a page with previous and next buttons. Opening the league slides
// every tile in from the right; choosing a mission fades the others away and slides the chosen tile
// to the head of the page while the launch panel opens beside it; back presses reverse both.
class MissionFolder : public UI::AbstractUiFolder {
    SMELTRY_TYPE(MissionFolder, UI::AbstractUiFolder)

  public:
    static constexpr float MOVE_IN_DURATION = 0.2f;
    static constexpr float MOVE_OUT_DURATION = 0.2f;
    static constexpr float MISSIONS_INITIAL_OFFSET = 400.0f;
    static constexpr int PAGE_MAX_ELEMENT_COUNT = 3;

    static void Describe(Smeltry::TypeBuilder<MissionFolder>& t);

    MissionFolder();
    ~MissionFolder() override;

    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;

    // Every tile of every page, page by page.
    std::vector<MissionUiItem*> Missions() const;
    int PageCount() const { return pageCount; }
    int CurrentPageIndex() const { return currentPageIndex; }
    int SelectedMissionIndex() const { return selectedMissionIndex; }
    std::vector<MissionUiItem*> CurrentPageMissions() const;

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<MissionFolderPage>> missionFolderPages;
    Smeltry::Ref<Smeltry::Button> nextPageButton;
    Smeltry::Ref<Smeltry::Button> previousPageButton;
    Utils::VellumDropdowns::WiseEvent pageButtonEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<Smeltry::RectTransform*> Transforms() const;
    void HandleNextPageButtonClicked();
    void HandlePrevPageButtonClicked();
    Smeltry::Task<> ChangePage(int step);
    void UpdateCurrentPage();
    void UpdatePageButtonsActive();
    void HidePageButtons();
    void SetPageButtonsInteractable(bool value);
    void SetMissionsInteractable(bool value);
    void UpdateMissionsHovered();
    void HandleMissionClicked(int slot);

    std::vector<Smeltry::Ref<MissionUiItem>> currentPageMissions;
    std::vector<Smeltry::Ref<Smeltry::RectTransform>> currentPageTransforms;
    int selectedMissionIndex = 0;
    int pageCount = 1;
    int currentPageIndex = 0;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> missionsMoveInAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> missionsMoveOutAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> launchMenuMoveInAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> launchMenuMoveOutAnimation;
};

}  // namespace Grimhollow::Hub::MissionSelect
