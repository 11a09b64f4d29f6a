#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/mission_select/level_select_ui_items.h"

namespace Smeltry {
class RectTransform;
class Sprite;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class CourseSelectMenuBehaviour;
class ShootingRangeRankBox;

// One course's tile on its course page, on mission select's item tile: its name, the best grade
// and value from the save, the reward task and the grade table, the hover info rising from below.
// It decides whether the course may be played: a training course always; another once the course
// before it in the save's id order was completed with D or better, or completed at all when that
// course is the first one (id 0).
class CourseUiItem : public Hub::MissionSelect::AbstractMissionUIItem,
                     public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(CourseUiItem, Hub::MissionSelect::AbstractMissionUIItem)

  public:
    static constexpr const char* NULL_SCORE_VALUE = "-----";
    static constexpr const char* NULL_DPS_VALUE = "---";

    static void Describe(Smeltry::TypeBuilder<CourseUiItem>& t);

    void HandleSceneInitialized() override;
    // Throws when the course before this one has no record; the tile then stays as it was.
    void TryUnlock();
    virtual void Refresh();
    void Unlock();
    void UpdateRecords();
    virtual void HandleClick();
    void OpenPanel() override;
    void ClosePanel() override;
    void RefreshTranslation() override;
    // The range's tiles leave and come back whole; their page's own canvas does the fading.
    void Hide();
    void Show();

    // The course on the tile's template object.
    AbstractShootingRangeCourse* ShootingRangeCourse() const;
    bool IsUnlocked() const { return isUnlocked; }

    Smeltry::Event<int> OnMissionClicked;

    Smeltry::Ref<Smeltry::Trellin> shootingRangeCourse;
    Smeltry::Ref<Smeltry::RectTransform> hiddenCanvasTransform;
    Smeltry::Ref<CourseSelectMenuBehaviour> courseSelect;
    Smeltry::Ref<Smeltry::Sprite> unlockedSprite;
    Smeltry::Ref<ShootingRangeRankBox> rankBox;
    Smeltry::Ref<Smeltry::Trellin> taskBox;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> taskStrikethroughs;
    Utils::VellumDropdowns::WiseEvent missionAkEvent;
    // How far this tile's time box rises as its panel opens, in place of mission select's rise.
    float overrideTimeBoxAnimationYOffset = ANIMATION_Y_OFFSET;

  protected:
    void OnCreated() override;
    void OnDestroying() override;

  private:
    void SetDescriptionActive(bool active);

    glm::vec3 initialHiddenCanvasPosition{0.0f};
    glm::vec3 initialLockedCanvasPosition{0.0f};
};

}  // namespace Grimhollow::ShootingRange
