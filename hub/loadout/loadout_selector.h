/*
 * Declares the page for choosing one slot's item and the button that shows whether the item on
 * display is already in that slot. A caller sets the slot, awaits ShowAsync, and later awaits
 * HideAsync, which commits the choice. In between, the arrows and Refresh work on one list and one
 * index, and the widgets are references assigned from outside. The accessors expose that state
 * read-only.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/slot_type.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Save {
class InventoryItem;
class LoadoutSlot;
}  // namespace Grimhollow::Save
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

class LoadoutInfoPanel;
class LoadoutPerkPanel;
class LoadoutPips;
class LoadoutPreview;

// The selector's equip button. Leaving the selector is what equips; the button only tells whether
// the shown item is the slot's own.
class LoadoutEquipButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutEquipButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutEquipButton>& t);

    // The type matters as much as the flag: gun slots can only swap their item, other slots can
    // also be emptied.
    void SetCanEquip(bool canEquip, UI::Loadout::SlotType type);

    // Passes on equipButton's clicks; the selector's own equipping does not depend on it.
    Smeltry::Event<> OnClicked;

    Smeltry::Ref<Smeltry::Button> equipButton;
    Smeltry::Ref<Smeltry::Image> equipButtonImage;
    Smeltry::Ref<Smeltry::Text> equipText;
    // Also used for every item in a slot that is not a gun slot, equipped or not.
    Smeltry::Ref<Smeltry::Sprite> equippableSprite;
    Smeltry::Ref<Smeltry::Sprite> unequippableSprite;

  protected:
    void Awake() override;

  private:
    void HandleClicked() { OnClicked.Invoke(); }
};

// The loadout's second page: browses the items that fit one slot, a gun with its stats, upgrade
// and model, a perk through the perk panel. Closing it equips the shown gun and repairs the loadout.
class LoadoutSelector : public UI::AbstractUiFolder {
    SMELTRY_TYPE(LoadoutSelector, UI::AbstractUiFolder)

  public:
    static constexpr float MOVEMENT_OFFSET = 200.0f;
    // Seconds for half a slide. SlideFlow waits it twice, so the arrows are locked for 0.4 s.
    static constexpr float MOVEMENT_DURATION = 0.2f;
    static constexpr const char* TP_TEXT_LOCALIZATION_ID = "Menus/TP";

    static void Describe(Smeltry::TypeBuilder<LoadoutSelector>& t);

    // Call before ShowAsync. A null slot counts as holding nothing, and closing then equips
    // nothing.
    void SetSlot(std::shared_ptr<Save::LoadoutSlot> slot, UI::Loadout::SlotType type);
    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    // Finishes only after the closing animation, the equipping and the validation.
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;
    void HandleNextClicked();
    void HandlePreviousClicked();
    // More than a redraw: it also clears the shown gun's new flag in the save data.
    void Refresh();
    void UpdateRollsAmount();
    void HandleGunSkinChanged();
    void RefreshTranslation();

    // Built by ShowAsync and not updated while the page is open, so items gained meanwhile appear
    // at the next opening.
    const std::vector<std::shared_ptr<Save::InventoryItem>>& AvailableItems() const { return availableItems; }
    int CurrentItemIndex() const { return currentItemIndex; }
    // -1 when the slot was empty or its item was not in the list.
    int EquippedItemIndex() const { return equippedItemIndex; }
    const std::shared_ptr<Save::LoadoutSlot>& CurrentSlot() const { return currentSlot; }
    UI::Loadout::SlotType CurrentSlotType() const { return currentSlotType; }

    Smeltry::Event<> OnClose;

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<UI::CanvasAnimator> movableContentAnimator;
    Smeltry::Ref<LoadoutInfoPanel> infoPanel;
    Smeltry::Ref<LoadoutPerkPanel> perkPanel;
    // Its object is shown after the opening animation and hidden before the closing one.
    Smeltry::Ref<LoadoutPreview> loadoutPreview;
    Smeltry::Ref<LoadoutPips> loadoutPips;
    Smeltry::Ref<Smeltry::Button> nextButton;
    Smeltry::Ref<Smeltry::Button> previousButton;
    Smeltry::Ref<LoadoutEquipButton> loadoutEquipButton;
    Smeltry::Ref<Smeltry::Text> toiletRollsText;
    Smeltry::Ref<Smeltry::Trellin> toiletRollsHolder;
    Smeltry::Ref<Smeltry::Text> weaponName;
    Utils::VellumDropdowns::WiseEvent weaponCycleSound;
    Utils::VellumDropdowns::WiseEvent closeSound;
    Utils::VellumDropdowns::WiseEvent confirmWeaponSound;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> SlideFlow(int step);
    void SetArrowsInteractable(bool value);
    void UpdateWeaponName(int gunId);

    std::vector<std::shared_ptr<Save::InventoryItem>> availableItems;
    int currentItemIndex = 0;
    std::shared_ptr<Save::LoadoutSlot> currentSlot;
    UI::Loadout::SlotType currentSlotType = UI::Loadout::SlotType::PrimaryGunSlot;
    int equippedItemIndex = -1;
    // Set by Refresh from the last drawn gun and used by HideAsync for the confirm sound.
    Utils::VellumDropdowns::WiseSwitch guiSelectionSoundSwitch;
    // Bumped by every slide: a slide that a later one aborted never completes its steps.
    int slideGeneration = 0;
    // Handlers that live only while the page is open, for the wallet and the preview's skin.
    Smeltry::Subscriptions openSubscriptions;
};

}  // namespace Grimhollow::Hub
