#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/config/achievement.h"
#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/ui/event_interfaces.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "hub/ui/abstract_hub_menu.h"

namespace Smeltry {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Save {
class AchievementDataEntry;
}

namespace Grimhollow::Gameplay {
class IPlayerHubBackInvokerAccessService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay::Services::Achievements {
class AchievementsService;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

// One achievement's icon on the achievements board: its completed or uncompleted picture from the
// save, and a report of itself to the board when the scene is ready and when it is pointed at.
class AchievementUiObject : public Smeltry::Cogwork,
                            public Core::Loading::ISceneInitializedHandler,
                            public Sockwell::IDependencyInjectionCompleteHandler,
                            public Sockwell::IDependencyDestructionHandler,
                            public Smeltry::IPointerEnterHandler,
                            public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(AchievementUiObject, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AchievementUiObject>& t);

    void RefreshSprite();
    void HandleSceneInitialized() override;
    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    Smeltry::Ref<Smeltry::Trellin> outline;
    Smeltry::Ref<Smeltry::Image> image;
    Config::AchievementType achievementType = Config::AchievementType::HeadshotKill1;
    bool startsHovered = false;

    // The save's entry of this icon's achievement; raised only when the save has one.
    Smeltry::Event<const Save::AchievementDataEntry*> OnHovered;

  protected:
    void Awake() override;

  private:
    // The entry is looked up again on each use: a new game replaces the save's records.
    Save::AchievementDataEntry* DataEntry() const;

    Smeltry::Ref<Gameplay::Services::Achievements::AchievementsService> achievementsService;
    bool hasDataEntry = false;
};

// The hub's achievements board: every platform achievement as an icon on two pages, the count of
// completed ones, and the details of the one last pointed at. It only reads the save.
class AchievementsUi : public UI::AbstractHubMenu, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(AchievementsUi, UI::AbstractHubMenu)

  public:
    static constexpr float SIDE_OFFSET = 950.0f;
    static constexpr float MOVEMENT_DURATION = 0.2f;
    static constexpr const char* COMPLETE_STRING_LOCALIZATION_ID = "Menus/Complete";
    static constexpr const char* COMPLETED_STRING_LOCALIZATION_ID = "Menus/Completed";

    static void Describe(Smeltry::TypeBuilder<AchievementsUi>& t);

    void HubMenuActivated(bool active) override;
    void HandleBackRequested() override;
    void Show() override;
    void Hide() override;
    void HandleSceneInitialized() override;
    void RefreshTranslations();
    void HandleRightClicked();
    void HandleLeftClicked();

    bool IsBusy() const { return isBusy; }
    std::optional<Config::AchievementType> CurrentSelectedAchievement() const {
        return currentSelectedAchievement;
    }

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<UI::CanvasAnimator> generalUiElements;
    std::vector<Smeltry::Ref<AchievementUiObject>> achievementObjects;
    Smeltry::Ref<Smeltry::Image> progressBarFill;
    Smeltry::Ref<Smeltry::Text> progressText;
    Smeltry::Ref<Smeltry::Text> subText;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Text> descriptionText;
    Smeltry::Ref<Smeltry::Image> achievementIcon;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> rootNode;
    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    Smeltry::Ref<Smeltry::RectTransform> content;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;
    Utils::VellumDropdowns::WiseEvent clickSound;
    Utils::VellumDropdowns::WiseEvent closeSound;

  protected:
    void Awake() override;

  private:
    void HandleHovered(const Save::AchievementDataEntry* entry);
    void ShowDetails(const Save::AchievementDataEntry& entry);
    void RefreshCount();
    // One page change: the slide over the set time, then the buttons swapped.
    Smeltry::Task<> ChangePage(bool toRight);
    Smeltry::Task<> Slide(glm::vec3 from, glm::vec3 to);

    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovement;
    Smeltry::Ref<Gameplay::IPlayerHubBackInvokerAccessService> backInvokerAccessService;
    Smeltry::Ref<Gameplay::Services::Achievements::AchievementsService> achievementsService;
    glm::vec3 contentPosition{0.0f};
    // Bumped by each page change: an older slide stops where it is, as an aborted tween does.
    int slideGeneration = 0;
    bool isBusy = false;
    std::optional<Config::AchievementType> currentSelectedAchievement;
};

}  // namespace Grimhollow::Hub
