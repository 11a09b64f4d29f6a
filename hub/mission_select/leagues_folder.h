#pragma once

#include <memory>
#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"
#include "hub/mission_select/level_select_ui_items.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class RectTransform;
}  // namespace Smeltry
namespace VORN::Tween {
class MoveAnimation;
class ScaleAnimation;
}  // namespace VORN::Tween
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Hub::Leaderboards {
class MissionLeaderboardMenuBehaviour;
}
namespace Grimhollow::Hub::UI {
class AbstractFolderedHubMenu;
class CanvasAnimator;
}  // namespace Grimhollow::Hub::UI

namespace Grimhollow::Hub::MissionSelect {

class MissionFolder;

// A league's tile: unlocked once one of its missions is, with the new badge while one of them is
// new; a locked mission keeps its league listening for the mission's unlock.
class LeagueUiItem : public AbstractMissionTypeUIItem {
    SMELTRY_TYPE(LeagueUiItem, AbstractMissionTypeUIItem)

  public:
    static void Describe(Smeltry::TypeBuilder<LeagueUiItem>& t);

    void Refresh() override;
    void HandleClick() override;
    MissionFolder* Folder() const { return folder.Get(); }

    Smeltry::Ref<MissionFolder> folder;
    Smeltry::Event<int> OnLeagueClicked;

  protected:
    void OnDestroying() override;
};

// The page of league tiles. Opening a league keeps its tile on screen, slid to the first slot.
class LeaguesFolder : public UI::AbstractUiFolder {
    SMELTRY_TYPE(LeaguesFolder, UI::AbstractUiFolder)

  public:
    static constexpr float MOVE_IN_DURATION = 0.2f;
    static constexpr float MOVE_OUT_DURATION = 0.2f;

    static void Describe(Smeltry::TypeBuilder<LeaguesFolder>& t);

    LeaguesFolder();
    ~LeaguesFolder() override;

    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;

    void HideActiveLeague();
    void ShowActiveLeague();
    LeagueUiItem* GetCurrentLeagueUiItem() const;
    int SelectedLeagueIndex() const { return selectedLeagueIndex; }

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<LeagueUiItem>> leagues;

  protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnCreated();
    virtual void OnDestroying();

    int selectedLeagueIndex = 0;

  private:
    void HandleLeagueClicked(int index);

    std::vector<Smeltry::Ref<Smeltry::RectTransform>> transforms;
    std::shared_ptr<VORN::Tween::MoveAnimation> missionsMoveInAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> missionsMoveOutAnimation;
};

// The arcade's way in on the mode-select page, with its badge until an arcade run has been played.
class ArcadeModeMissionSelectButton : public Smeltry::Cogwork,
                                      public Core::Loading::ISceneInitializedHandler,
                                      public Smeltry::IPointerEnterHandler,
                                      public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(ArcadeModeMissionSelectButton, Smeltry::Cogwork)

  public:
    static constexpr float SCALE_AMOUNT = 1.1f;
    static constexpr float SCALE_DURATION = 0.2f;

    static void Describe(Smeltry::TypeBuilder<ArcadeModeMissionSelectButton>& t);

    ArcadeModeMissionSelectButton();
    ~ArcadeModeMissionSelectButton() override;

    void HandleSceneInitialized() override;
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    UI::CanvasAnimator* CanvasAnimator() const { return canvasAnimator.Get(); }

    Smeltry::Ref<Smeltry::Trellin> newIcon;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Utils::VellumDropdowns::WiseEvent arcadeAkEvent;
    Utils::VellumDropdowns::WiseEvent highlightAkEvent;
    Smeltry::Event<> OnArcadeModeButtonPressed;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleButtonPressed();
    // The badge's scale from wherever it stands when the tween plays.
    void PlayBadgeScale(std::shared_ptr<VORN::Tween::ScaleAnimation>& tween, float scale);

    std::shared_ptr<VORN::Tween::ScaleAnimation> scaleUpAnimation;
    std::shared_ptr<VORN::Tween::ScaleAnimation> scaleDownAnimation;
};

// The first page once the onboarding is done: story (the leagues) or arcade.
class ModeSelectFolder : public LeaguesFolder {
    SMELTRY_TYPE(ModeSelectFolder, LeaguesFolder)

  public:
    static void Describe(Smeltry::TypeBuilder<ModeSelectFolder>& t);

    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;

    Smeltry::Ref<UI::AbstractFolderedHubMenu> missionSelect;
    Smeltry::Ref<LeaguesFolder> leaguesFolder;
    Smeltry::Ref<Leaderboards::MissionLeaderboardMenuBehaviour> leaderboardMenuBehaviour;
    Smeltry::Ref<Smeltry::Button> storyModeButton;
    Smeltry::Ref<ArcadeModeMissionSelectButton> arcadeModeButton;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> arcadeModeNavNode;

  protected:
    void OnCreated() override;
    void OnDestroying() override;

  private:
    void OpenStoryMode();
    void HandleArcadeModeButton();
};

}  // namespace Grimhollow::Hub::MissionSelect
