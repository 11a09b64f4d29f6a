#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class Sprite;
class Text;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;
class CourseSelectMenuBehaviour;
class ShootingRangeRankBox;

// One course's tile on its course page: its name, the best grade and value from the save, the
// reward task and the grade table. It decides whether the course may be played: a training course
// always; another once the course before it in the save's id order was completed with D or better,
// or completed at all when that course is the first one (id 0).
class CourseUiItem : public Smeltry::Cogwork, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(CourseUiItem, Smeltry::Cogwork)

  public:
    static constexpr const char* NULL_SCORE_VALUE = "-----";
    static constexpr const char* NULL_DPS_VALUE = "---";
    static constexpr const char* NULL_TIME_VALUE = "--:--.---";

    static void Describe(Smeltry::TypeBuilder<CourseUiItem>& t);

    void HandleSceneInitialized() override;
    // Throws when the course before this one has no record; the tile then stays as it was.
    void TryUnlock();
    virtual void Refresh();
    void Unlock();
    void UpdateRecords();
    virtual void HandleClick();
    void OpenPanel();
    void ClosePanel();
    void RefreshTranslation();
    void Hide();
    void Show();
    void SetInteractable(bool value) { isInteractable = value; }

    // The course on the tile's template object.
    AbstractShootingRangeCourse* ShootingRangeCourse() const;
    bool IsUnlocked() const { return isUnlocked; }
    bool IsInteractable() const { return isInteractable; }

    Smeltry::Event<int> OnMissionClicked;

    Smeltry::Ref<Smeltry::Trellin> shootingRangeCourse;
    Smeltry::Ref<CourseSelectMenuBehaviour> courseSelect;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Text> addressText;
    Smeltry::Ref<Smeltry::Text> bestTimeText;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Trellin> rankMarker;
    Smeltry::Ref<Smeltry::Trellin> lockIcon;
    Smeltry::Ref<Smeltry::Trellin> newIcon;
    Smeltry::Ref<Smeltry::Trellin> sRankOutline;
    Smeltry::Ref<Smeltry::Image> previewImage;
    Smeltry::Ref<Smeltry::Sprite> unlockedSprite;
    Smeltry::Ref<Smeltry::Sprite> lockedSprite;
    Smeltry::Ref<ShootingRangeRankBox> rankBox;
    Smeltry::Ref<Smeltry::Trellin> taskBox;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> taskStrikethroughs;
    Utils::VellumDropdowns::WiseEvent missionAkEvent;
    int positionIdx = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetLocked();

    bool isUnlocked = false;
    bool isInteractable = true;
    bool hasSRank = false;
};

}  // namespace Grimhollow::ShootingRange
