/*
 * Declares the slot button of the loadout page and the rule for which items a slot may offer. The
 * widget references and ids are public fields to be filled from outside, by reflection or
 * directly, before Init binds the button to its saved slot. After that the slot's own events keep
 * the display current, and pointer and click handlers drive the tweens. The tween pointers, the
 * two state flags and the resting colours are private state shared by those handlers.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/slot_type.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Button;
class Image;
class RawImage;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Save {
class InventoryItem;
class LoadoutSlot;
}  // namespace Grimhollow::Save
namespace Grimhollow::Gameplay {
class WeaponRenderTargetLibraryAccessService;
}
namespace Grimhollow::Hub::UI {
class AbstractFolderedHubMenu;
class AbstractUiFolder;
class CanvasAnimator;
}  // namespace Grimhollow::Hub::UI
namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Hub {

class LoadoutSelector;

// Which items a slot of the saved loadout offers: those that fit its kind and sit in no other slot.
struct LoadoutSlotItems {
    static std::vector<std::shared_ptr<Save::InventoryItem>> PossibleItems(
        const std::shared_ptr<Save::LoadoutSlot>& slot, UI::Loadout::SlotType type);
};

// One slot button of the loadout's slot page. It reads its slot from the save every time and holds
// no copy of the loadout.
class LoadoutSlotBehaviour : public Smeltry::Cogwork,
                             public Smeltry::IPointerEnterHandler,
                             public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(LoadoutSlotBehaviour, Smeltry::Cogwork)

  public:
    // Scales are absolute targets for the local scale, not factors on the current one, so the
    // widgets are expected to rest at 1. The click peak lies above the hovered item size: a
    // hovered gun goes from 1.2 to 1.3 and back to 1.2.
    static constexpr float SCALE_UP_BUTTON_VALUE = 1.025f;
    static constexpr float SCALE_UP_ITEM_VALUE = 1.2f;
    static constexpr float SCALE_UP_CLICK_ITEM_VALUE = 1.3f;
    // Seconds for one hover tween; a click splits the same time into two halves of 0.05.
    static constexpr float SCALE_DURATION = 0.1f;
    static constexpr const char* LOCKED_TEXT_LOCALIZATION_ID = "Menus/Locked";
    static constexpr const char* EMPTY_PERK_TEXT_LOCALIZATION_ID = "Menus/Unequipped";

    static void Describe(Smeltry::TypeBuilder<LoadoutSlotBehaviour>& t);

    // Call once the fields below are set; it reads the colours, the button and slotID straight
    // away.
    void Init();
    void Refresh();
    void RefreshLockState();
    void CheckForNewItems();
    void Show();
    void Hide();
    void AbortAllAnimations();
    // Does not unlock anything: HandleClick checks the slot's own lock first and still rejects a
    // locked one.
    void SetInteractable(bool value);
    void HandleClick();
    void HandleHover();
    void HandleHoverEnd();
    void OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) override { HandleHover(); }
    void OnPointerExit(Smeltry::PointerEventData& /*eventData*/) override { HandleHoverEnd(); }
    std::vector<std::shared_ptr<Save::InventoryItem>> GetPossibleItemsForSlot(
        const std::shared_ptr<Save::LoadoutSlot>& slot) const;
    // Refresh looks the name up by its key again, so running it is enough to show the name in a
    // newly chosen language.
    void RefreshTranslations() { Refresh(); }

    int SlotID() const { return slotID; }
    UI::Loadout::SlotType Type() const { return type; }
    // Null until Init has found slotID in the save.
    const std::shared_ptr<Save::LoadoutSlot>& Slot() const { return slot; }
    bool IsInteractable() const { return isInteractable; }
    // The perk icon the item image shows, by name.
    const Config::SpriteReference& ItemSprite() const { return itemSprite; }

    // Carries positionIndex, not slotID, and fires just for clicks that passed the lock,
    // interactable and empty-list checks.
    Smeltry::Event<int> OnSlotSelected;

    Smeltry::Ref<Gameplay::WeaponRenderTargetLibraryAccessService> weaponRenderTargetLibraryAccessService;
    Smeltry::Ref<UI::AbstractFolderedHubMenu> folderedHubMenu;
    Smeltry::Ref<LoadoutSelector> selector;
    // The key into the saved loadout's slot dictionary. It is looked up in Init and again on a
    // click.
    int slotID = 0;
    UI::Loadout::SlotType type = UI::Loadout::SlotType::PrimaryGunSlot;
    int positionIndex = 0;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    // The folder a click asks the menu to open; the selector above is given the slot separately,
    // so both have to be set for a choice to work.
    Smeltry::Ref<UI::AbstractUiFolder> nextFolder;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Text> typeText;
    Smeltry::Ref<Smeltry::Image> itemImage;
    // Takes the scale tweens when itemImage is not set; Refresh switches it on for a gun and off
    // for an empty slot.
    Smeltry::Ref<Smeltry::RawImage> gunImage;
    Smeltry::Ref<Smeltry::Trellin> blueOutline;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Image> buttonImage;
    Smeltry::Ref<Smeltry::Trellin> lockedIcon;
    Smeltry::Ref<Smeltry::Trellin> newIcon;
    // Tints picture, name and type label under the pointer, and also the name of a locked slot.
    Smeltry::Color hoveredColor = Smeltry::Color::white();
    Smeltry::Color lockedColor = Smeltry::Color::black();
    Utils::VellumDropdowns::WiseEvent openWiseEvent;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void OnDestroy() override;

  private:
    void HandleSlotItemChanged();
    void Unsubscribe();
    // The button's scale, or for a gun slot the item picture's, tweened from where it stands now.
    void PlayButtonScale(std::shared_ptr<VORN::Tween::AbstractAnimation>& tween, float to);
    void PlayItemScale(std::shared_ptr<VORN::Tween::AbstractAnimation>& tween, float to);
    void PlayClick();

    // The save's own slot object, shared rather than copied, so changes made elsewhere are visible
    // through it at once.
    std::shared_ptr<Save::LoadoutSlot> slot;
    Config::SpriteReference itemSprite;
    // Taken from the widgets in Init; a widget missing at that time leaves white here.
    Smeltry::Color defaultButtonColor = Smeltry::Color::white();
    Smeltry::Color defaultNameColor = Smeltry::Color::white();
    Smeltry::Color defaultTypeColor = Smeltry::Color::white();
    Smeltry::Color defaultImageColor = Smeltry::Color::white();
    // Written by both RefreshLockState and SetInteractable, so the later call wins.
    bool isInteractable = true;
    // Follows the pointer even while the slot is disabled, which lets SetInteractable tell whether
    // the hover look should stay.
    bool isBeingHovered = false;
    std::shared_ptr<VORN::Tween::AbstractAnimation> gunScaleUpAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> gunScaleDownAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> buttonScaleUpAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> buttonScaleDownAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> clickAnimation;
    // Holds the slot's item and unlock handlers. The button's click handler is added separately
    // and is not in here.
    Smeltry::Subscriptions slotSubscriptions;
};

}  // namespace Grimhollow::Hub
