#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
class Trellin;
}  // namespace Smeltry
namespace VORN::Tween {
class AbstractAnimation;
class MoveAnimation;
class UIFadeAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Hub::UI {
class AbstractFolderedHubMenu;
class CanvasAnimator;
}  // namespace Grimhollow::Hub::UI

namespace Grimhollow::Hub::MissionSelect {

// A tile of a level select with a translated name: the term is "Menus/" and its display name.
class AbstractLevelSelectUiItem : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractLevelSelectUiItem, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractLevelSelectUiItem>& t);

    virtual void RefreshTranslation();

    Smeltry::Ref<Smeltry::Text> nameText;
    std::string displayName;
};

// A category tile (a league): locked until one of its entries is unlocked, a new badge while one is
// new, and a highlight with grown badges under the pointer.
class AbstractMissionTypeUIItem : public AbstractLevelSelectUiItem,
                                  public Smeltry::IPointerEnterHandler,
                                  public Smeltry::IPointerExitHandler,
                                  public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(AbstractMissionTypeUIItem, AbstractLevelSelectUiItem)

  public:
    static constexpr float SCALE_AMOUNT = 1.1f;
    static constexpr float SCALE_DURATION = 0.2f;

    static void Describe(Smeltry::TypeBuilder<AbstractMissionTypeUIItem>& t);

    AbstractMissionTypeUIItem();
    ~AbstractMissionTypeUIItem() override;

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    void HandleSceneInitialized() override;
    virtual void Refresh() = 0;
    virtual void HandleClick() = 0;

    void Show();
    void Hide();
    void SetInteractable(bool value);
    bool IsInteractable() const { return isInteractable; }
    bool IsUnlocked() const { return isUnlocked; }
    int PositionIdx() const { return positionIdx; }

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<UI::AbstractFolderedHubMenu> missionSelect;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Image> buttonImage;
    Smeltry::Ref<Smeltry::Sprite> normalSprite;
    Smeltry::Ref<Smeltry::Sprite> hoveredSprite;
    Smeltry::Ref<Smeltry::Sprite> hoveredSpriteLocked;
    Smeltry::Ref<Smeltry::Trellin> newIcon;
    Smeltry::Ref<Smeltry::Trellin> highlight;
    Smeltry::Ref<Smeltry::Image> lockIcon;
    int positionIdx = 0;
    Utils::VellumDropdowns::WiseEvent leagueAkEvent;
    Utils::VellumDropdowns::WiseEvent highlightAkEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnDestroying();

    bool isUnlocked = false;
    bool isInteractable = true;
    bool isBeingHovered = false;

  private:
    void HandleHover();
    void HandleHoverEnd();

    std::shared_ptr<VORN::Tween::AbstractAnimation> scaleUpAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> scaleDownAnimation;
};

// An item tile (a mission) that opens into a panel beside the launch panel: hover info rising from
// below, a locked look, a rank marker and the open look with its widened frame.
class AbstractMissionUIItem : public AbstractLevelSelectUiItem,
                              public Smeltry::IPointerEnterHandler,
                              public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(AbstractMissionUIItem, AbstractLevelSelectUiItem)

  public:
    static constexpr float OPEN_DURATION = 0.2f;
    static constexpr float FADE_IN_DURATION = 0.2f;
    static constexpr float FADE_OUT_DURATION = 0.2f;
    static constexpr float SLIDE_UP_DURATION = 0.2f;
    static constexpr float SLIDE_DOWN_DURATION = 0.2f;
    static constexpr float ANIMATION_Y_OFFSET = 65.0f;
    static constexpr const char* NULL_TIME_VALUE = "--:--.---";

    static void Describe(Smeltry::TypeBuilder<AbstractMissionUIItem>& t);

    AbstractMissionUIItem();
    ~AbstractMissionUIItem() override;

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    virtual void ClosePanel();
    virtual void OpenPanel();

    Smeltry::Image* PreviewImage() const;
    void Hide();
    void HideInstant();
    void Show();
    void ShowInstant();
    void SetInteractable(bool value) { isInteractable = value; }
    bool IsInteractable() const { return isInteractable; }
    bool IsOpen() const { return isOpen; }
    bool IsHoveredState() const { return isHoveredState; }
    int PositionIdx() const { return positionIdx; }
    void UpdateHoveredState();

    Smeltry::Ref<Smeltry::Image> previewImage;
    Smeltry::Ref<Smeltry::Text> nameTextShadow;
    Smeltry::Ref<Smeltry::Text> addressText;
    Smeltry::Ref<Smeltry::Text> addressTextShadow;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::RectTransform> rectTransform;
    Smeltry::Ref<Smeltry::CanvasGroup> hiddenCanvasGroup;
    Smeltry::Ref<Smeltry::CanvasGroup> lockedCanvasGroup;
    Smeltry::Ref<Smeltry::RectTransform> lockedCanvasTransform;
    Smeltry::Ref<Smeltry::CanvasGroup> hoveredCanvasGroup;
    Smeltry::Ref<Smeltry::CanvasGroup> openedCanvasGroup;
    Smeltry::Ref<Smeltry::RectTransform> timeTransform;
    Smeltry::Ref<Smeltry::CanvasGroup> rankMarker;
    Smeltry::Ref<Smeltry::Image> rankMarkerImage;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Sprite> lockedSprite;
    std::vector<Smeltry::Ref<Smeltry::Image>> taskForegrounds;
    Smeltry::Ref<Smeltry::Text> bestTimeText;
    Smeltry::Ref<Smeltry::Trellin> newIcon;
    Smeltry::Ref<Smeltry::Trellin> lockIcon;
    Smeltry::Ref<Smeltry::Trellin> hightlightOutline;
    Smeltry::Ref<Smeltry::Trellin> sRankOutline;
    float targetWidth = 0.0f;
    int positionIdx = 0;
    Utils::VellumDropdowns::WiseEvent missoinAkEvent;
    Utils::VellumDropdowns::WiseEvent highlightAkEvent;
    float xOffsetName = 0.0f;
    Smeltry::Color sRankColor{1.0f, 0.84f, 0.0f, 1.0f};

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The derived tile's creation runs before the base's, so it sees the scene's own look.
    virtual void OnCreated();
    virtual void SetTasksActive(bool isVisible);
    virtual void OnDestroying();
    void SetLocked();
    // Builds the hover info's fade and rise for the group standing at `at`.
    void BuildHoverInfo(Smeltry::CanvasGroup* group, Smeltry::RectTransform* transform, const glm::vec3& at);
    // The four text lines at their creation places, shifted sideways by `offset`.
    void PlaceTextLines(float offset);

    glm::vec3 initialNamePosition{0.0f};
    glm::vec3 initialAddressPosition{0.0f};
    glm::vec3 initialShadowNamePosition{0.0f};
    glm::vec3 initialShadowAddressPosition{0.0f};
    bool isUnlocked = false;
    bool hasSRank = false;
    bool isInteractable = true;
    // How far the time box rises as the panel opens; a derived tile may set its own on creation.
    float timeBoxAnimationYOffset = ANIMATION_Y_OFFSET;

  private:
    void HandleHover();
    void HandleHoverEnd();
    void ScaleUpRectTransform(float value);

    std::shared_ptr<VORN::Tween::AbstractAnimation> openAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> closeAnimation;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> hideAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> moveUpAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> moveDownAnimation;
    bool isPointerOverlapping = false;
    bool isHoveredState = false;
    bool isOpen = false;
    float initialWidth = 0.0f;
    glm::vec3 initialLockedLocalPosition{0.0f};
};

}  // namespace Grimhollow::Hub::MissionSelect
