#pragma once

#include <string>
#include <vector>

#include "core/config/mission_config.h"
#include "core/config/sprite_reference.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "hub/mission_select/level_select_ui_items.h"

namespace Grimhollow::Save {
class MissionDataEntry;
}
namespace Grimhollow::Hub {
class MissionAchievementIcons;
class MissionTaskIndicator;
class TournamentService;
}  // namespace Grimhollow::Hub

namespace Grimhollow::Hub::MissionSelect {

class MissionRankBox;
class MissionSelectMenuBehaviour;

// One mission's tile: locked until the save unlocks the mission (and then unlocked in place), its
// best time, rank and rank box, its new and tournament badges, and its click that opens the launch
// panel beside it.
class MissionUiItem : public AbstractMissionUIItem,
                      public Sockwell::IDependencyInjectionCompleteHandler,
                      public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(MissionUiItem, AbstractMissionUIItem)

  public:
    static constexpr const char* ONBOARDING_LOCKED_TEXT_LOCALIZATION_ID = "Menus/Temporarily Unavailable";

    static void Describe(Smeltry::TypeBuilder<MissionUiItem>& t);

    MissionUiItem();
    ~MissionUiItem() override;

    void ClosePanel() override;
    void OpenPanel() override;
    void HandleSceneInitialized() override;
    void HandleDependencyInjectionComplete() override;

    bool IsUnlocked() const { return isUnlocked; }
    bool IsOnboardingLocked() const { return isOnboardingLocked; }
    void OnboardingLock();
    // The save's entry of the tile's mission, or null. Valid only for the current frame.
    Save::MissionDataEntry* TryGetDataEntry() const;
    void RefreshTranslation() override;
    void HandleClick();
    // The giver's icon shown on the completed-task mark of task `index` (sprites are named; the
    // headless images carry no pixels); empty while the mark shows none.
    Config::SpriteReference TaskForegroundIcon(std::size_t index) const;

    Smeltry::Ref<TournamentService> tournamentService;
    Smeltry::Ref<Config::MissionConfig> missionConfig;
    std::vector<Smeltry::Ref<MissionTaskIndicator>> taskIndicators;
    Smeltry::Ref<MissionAchievementIcons> missionAchievementIcons;
    Smeltry::Ref<Smeltry::RectTransform> hiddenCanvasTransform;
    Smeltry::Ref<MissionSelectMenuBehaviour> missionSelect;
    Smeltry::Ref<Smeltry::Text> unlockText;
    std::string unlockTextLocalizationID;
    Smeltry::Ref<MissionRankBox> rankBox;
    Smeltry::Ref<Smeltry::Sprite> unlockedSprite;
    Smeltry::Ref<Smeltry::Trellin> tournamentIcon;

    Smeltry::Event<int> OnMissionClicked;

  protected:
    void OnCreated() override;
    void SetTasksActive(bool isVisible) override;
    void OnDestroying() override;
    void Refresh();

  private:
    void UpdateEventIcon();
    void UpdateEventIconOnToggle(bool enabled);
    void ApplyTexts();

    std::vector<Config::SpriteReference> taskForegroundIcons;
    bool hasDataEntry = false;
    bool isOnboardingLocked = false;
};

}  // namespace Grimhollow::Hub::MissionSelect
