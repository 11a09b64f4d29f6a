/*
 * Runs the page that browses the items fitting one loadout slot, and the equip button that labels
 * the shown item. SetSlot stores the slot, ShowAsync builds the item list and picks the starting
 * index, and Refresh draws whatever the index points at. The arrows go through SlideFlow, which
 * moves the index and redraws halfway through the animation. HideAsync compares the shown index
 * with the equipped one, equips the gun if they differ and validates the whole loadout. Wallet and
 * skin changes are followed from ShowAsync until HideAsync or OnDestroy clears the subscriptions.
 */
#include "hub/loadout/loadout_selector.h"

#include <algorithm>
#include <string>

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/config/perk_config.h"
#include "core/save/currency_wallet.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/loadout/loadout_info_panel.h"
#include "hub/loadout/loadout_perk_panel.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/loadout/loadout_preview.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub {

using UI::Loadout::SlotType;
using UI::Loadout::SlotTypeExtensions;

// The registered names are strings apart from the members, so renaming a member does not rename
// its entry here.
void LoadoutEquipButton::Describe(Smeltry::TypeBuilder<LoadoutEquipButton>& t) {
    t.Field("equipButton", &LoadoutEquipButton::equipButton);
    t.Field("equipButtonImage", &LoadoutEquipButton::equipButtonImage);
    t.Field("equipText", &LoadoutEquipButton::equipText);
    t.Field("equippableSprite", &LoadoutEquipButton::equippableSprite);
    t.Field("unequippableSprite", &LoadoutEquipButton::unequippableSprite);
}

void LoadoutEquipButton::Awake() {
    if (Smeltry::Button* clicked = equipButton.Get())
        clicked->onClick.Add(this, &LoadoutEquipButton::HandleClicked);
}

// canEquip is true when the shown item is not the slot's own. A gun that is already in the slot
// gets a disabled button reading "Equipped", since a gun is replaced by browsing, not taken off.
// For other slot types the button stays pressable either way, and false turns the text into
// "Unequip".
void LoadoutEquipButton::SetCanEquip(bool canEquip, SlotType type) {
    Smeltry::Image* image = equipButtonImage.Get();
    Smeltry::Button* clicked = equipButton.Get();
    Smeltry::Text* text = equipText.Get();
    if (SlotTypeExtensions::IsGunSlot(type)) {
        if (image != nullptr) image->SetSprite(canEquip ? equippableSprite.Get() : unequippableSprite.Get());
        if (clicked != nullptr) clicked->SetInteractable(canEquip);
        if (text != nullptr) text->SetText(canEquip ? "Equip" : "Equipped");
        return;
    }
    if (image != nullptr) image->SetSprite(equippableSprite.Get());
    if (clicked != nullptr) clicked->SetInteractable(true);
    if (text != nullptr) text->SetText(canEquip ? "Equip" : "Unequip");
}

void LoadoutSelector::Describe(Smeltry::TypeBuilder<LoadoutSelector>& t) {
    t.Field("canvasAnimator", &LoadoutSelector::canvasAnimator);
    t.Field("movableContentAnimator", &LoadoutSelector::movableContentAnimator);
    t.Field("infoPanel", &LoadoutSelector::infoPanel);
    t.Field("perkPanel", &LoadoutSelector::perkPanel);
    t.Field("loadoutPreview", &LoadoutSelector::loadoutPreview);
    t.Field("loadoutPips", &LoadoutSelector::loadoutPips);
    t.Field("nextButton", &LoadoutSelector::nextButton);
    t.Field("previousButton", &LoadoutSelector::previousButton);
    t.Field("loadoutEquipButton", &LoadoutSelector::loadoutEquipButton);
    t.Field("toiletRollsText", &LoadoutSelector::toiletRollsText);
    t.Field("toiletRollsHolder", &LoadoutSelector::toiletRollsHolder);
    t.Field("weaponName", &LoadoutSelector::weaponName);
    t.Field("weaponCycleSound", &LoadoutSelector::weaponCycleSound);
    t.Field("closeSound", &LoadoutSelector::closeSound);
    t.Field("confirmWeaponSound", &LoadoutSelector::confirmWeaponSound);
    t.Method("RefreshTranslation", &LoadoutSelector::RefreshTranslation);
}

namespace {

// Takes the object itself, for references such as toiletRollsHolder that are not components.
void SetShown(Smeltry::Trellin* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the whole object the component sits on, not just the component, and skips an unset
// reference.
template <class T>
void SetShownOf(const Smeltry::Ref<T>& component, bool shown) {
    if (T* held = component.Get()) held->GetTrellin()->SetActive(shown);
}

}  // namespace

// The arrows are hooked up once for the component's life, unlike the wallet and skin handlers,
// which are renewed at each opening.
void LoadoutSelector::Awake() {
    if (Smeltry::Button* next = nextButton.Get())
        next->onClick.Add(this, &LoadoutSelector::HandleNextClicked);
    if (Smeltry::Button* previous = previousButton.Get())
        previous->onClick.Add(this, &LoadoutSelector::HandlePreviousClicked);
}

// Covers a page destroyed while still open; HideAsync clears the same subscriptions on a normal
// close.
void LoadoutSelector::OnDestroy() {
    openSubscriptions.Clear();
}

// Only stores the slot. The item list and both indices still belong to the previous slot until
// ShowAsync rebuilds them, so this has to be called before it.
void LoadoutSelector::SetSlot(std::shared_ptr<Save::LoadoutSlot> slot, SlotType type) {
    currentSlot = std::move(slot);
    currentSlotType = type;
}

Smeltry::Task<> LoadoutSelector::ShowAsync(UI::UiAnimationType /*type*/) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Clearing first keeps a second opening without a finished close from handling every wallet or
    // skin change twice.
    openSubscriptions.Clear();
    if (save != nullptr)
        openSubscriptions.Add(save->Inventory().CurrencyWallet().OnChanged.Subscribe(
            this, &LoadoutSelector::UpdateRollsAmount));
    if (LoadoutPreview* preview = loadoutPreview.Get())
        openSubscriptions.Add(
            preview->OnGunSkinChanged.Subscribe(this, &LoadoutSelector::HandleGunSkinChanged));
    // The subscription above reports later changes; this call writes the amount the page opens
    // with.
    UpdateRollsAmount();
    availableItems = LoadoutSlotItems::PossibleItems(currentSlot, currentSlotType);
    const int count = static_cast<int>(availableItems.size());
    SetShownOf(nextButton, count > 1);
    SetShownOf(previousButton, count > 1);
    const std::shared_ptr<Save::InventoryItem> held =
        currentSlot != nullptr ? currentSlot->CurrentItem() : nullptr;
    // Items are matched by pointer, so the slot's item is found only if the list holds that same
    // object, not an equal copy.
    const auto found = std::find(availableItems.begin(), availableItems.end(), held);
    // With items A, B, C and B in the slot this gives 1. An empty slot, or an item outside the
    // list, gives -1.
    equippedItemIndex = held != nullptr && found != availableItems.end()
                            ? static_cast<int>(found - availableItems.begin())
                            : -1;
    // -1 becomes 0, so an empty slot opens on the first item while equippedItemIndex stays -1.
    // That difference is what makes HideAsync equip the item even if the player never browses.
    currentItemIndex = std::max(0, equippedItemIndex);
    // Arrows at the ends are hidden because browsing does not wrap. With 3 items and index 0, next
    // stays and previous goes; an empty list has its last index at -1, so both go.
    if (currentItemIndex >= count - 1) SetShownOf(nextButton, false);
    if (currentItemIndex <= 0) SetShownOf(previousButton, false);
    // Drawn before the opening animation, so the page does not come in with the previous slot's
    // content. The preview object follows only when the animation is done.
    Refresh();
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    SetShownOf(loadoutPreview, true);
}

// Draws the item at currentItemIndex, switching between the perk and the gun layout by slot type.
// Both layouts use the same objects, so each branch sets the visibility of the panels, pips and
// wallet holder that the other one changed. An index outside the list, as with an empty one,
// leaves everything as it was.
void LoadoutSelector::Refresh() {
    if (currentItemIndex < 0 || currentItemIndex >= static_cast<int>(availableItems.size())) return;
    const std::shared_ptr<Save::InventoryItem>& item =
        availableItems[static_cast<std::size_t>(currentItemIndex)];
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (!SlotTypeExtensions::IsGunSlot(currentSlotType)) {
        if (const auto* perk = dynamic_cast<const Save::PerkInventoryItem*>(item.get())) {
            LoadoutInfoPanel* info = infoPanel.Get();
            // The info panel is hidden a few lines below, but it is also what supplies the perk's
            // config. Without it the name text is left alone.
            const Config::PerkConfig* config = info != nullptr ? info->ActivatePerkPanel(*perk) : nullptr;
            SetShownOf(perkPanel, true);
            if (LoadoutPerkPanel* panel = perkPanel.Get()) panel->Init(currentSlot);
            SetShownOf(infoPanel, false);
            SetShownOf(loadoutPips, false);
            // The perk layout has no arrows, even when several perks fit; this overrides what
            // ShowAsync decided from the item count.
            SetShownOf(nextButton, false);
            SetShownOf(previousButton, false);
            SetShown(toiletRollsHolder.Get(), false);
            if (Smeltry::Text* name = weaponName.Get(); name != nullptr && config != nullptr)
                name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + config->DisplayName()));
        }
    } else if (const auto gun = std::dynamic_pointer_cast<Save::GunInventoryItem>(item)) {
        LoadoutInfoPanel* info = infoPanel.Get();
        const Config::GunInfo* gunInfo = info != nullptr ? info->UpdateGunStats(gun) : nullptr;
        // Without an info panel, or without a result from it, the gun's data comes from the
        // library, so the confirm sound's switch below is still set.
        if (gunInfo == nullptr) {
            if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary())
                gunInfo = &library->GunLibrary().GetGunInfo(gun->GunId());
        }
        UpdateWeaponName(gun->GunId());
        SetShownOf(loadoutPips, true);
        SetShownOf(infoPanel, true);
        SetShown(toiletRollsHolder.Get(), true);
        SetShownOf(perkPanel, false);
        // Kept for HideAsync, which applies it just before the confirm sound.
        if (gunInfo != nullptr) guiSelectionSoundSwitch = gunInfo->GuiSelectionSoundSwitch();
        // Compares with the slot's present item rather than equippedItemIndex, so the Refresh that
        // ends HideAsync sees the newly equipped gun and shows "Equipped".
        if (LoadoutEquipButton* equip = loadoutEquipButton.Get())
            equip->SetCanEquip(currentSlot == nullptr || item != currentSlot->CurrentItem(), currentSlotType);
        // Showing a gun counts as having seen it: drawing one, including the gun the page opens
        // on, clears its new flag.
        if (save != nullptr) {
            if (Save::GunDataEntry* entry = save->GunData().TryGetGunDataEntry(gun->GunId()))
                entry->SetIsNew(false);
        }
    }
    if (LoadoutPips* pips = loadoutPips.Get()) {
        pips->SetAmountOfPipsVisible(static_cast<int>(availableItems.size()));
        pips->SetPipHighlighted(currentItemIndex);
    }
}

void LoadoutSelector::UpdateWeaponName(int gunId) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
    // The preview is updated before the text is looked up, so it follows the gun even on a page
    // without a name text.
    if (LoadoutPreview* preview = loadoutPreview.Get()) preview->UpdateWeaponPreview(info, currentSlotType);
    Smeltry::Text* name = weaponName.Get();
    if (name == nullptr) return;
    // The gun's own name goes in first as the fallback. A skin's name replaces it only if the save
    // has an entry for the gun, the gun has skins and the saved index resolves to one; skin is
    // read only after that lookup succeeds.
    name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + info.DisplayName()));
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const Save::GunDataEntry* entry = save != nullptr ? save->GunData().TryGetGunDataEntry(gunId) : nullptr;
    const Config::GunSkin* skin = nullptr;
    if (entry != nullptr && info.Skins().Get() != nullptr &&
        info.Skins()->TryGetSkinByIndex(entry->CurrentGunSkinIndex(), skin))
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + skin->DisplayName()));
}

// Updates just the stats, the preview and the name, as a new skin changes neither the index nor
// the equip state. A perk fails the cast and is ignored.
void LoadoutSelector::HandleGunSkinChanged() {
    if (currentItemIndex < 0 || currentItemIndex >= static_cast<int>(availableItems.size())) return;
    const auto gun = std::dynamic_pointer_cast<Save::GunInventoryItem>(
        availableItems[static_cast<std::size_t>(currentItemIndex)]);
    if (gun == nullptr) return;
    if (LoadoutInfoPanel* info = infoPanel.Get()) info->UpdateGunStats(gun);
    UpdateWeaponName(gun->GunId());
}

// The number and the space after it sit inside the spacing tag, the translated label outside: 1250
// gives "<cspace=-0.08em>1250 </cspace>" followed by the label.
void LoadoutSelector::UpdateRollsAmount() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Smeltry::Text* text = toiletRollsText.Get();
    if (save == nullptr || text == nullptr) return;
    text->SetText("<cspace=-0.08em>" + std::to_string(save->Inventory().CurrencyAmount()) + " </cspace>" +
                  Utils::LocalizationUtils::GetTranslation(TP_TEXT_LOCALIZATION_ID));
}

// The wallet text is rebuilt even when there are no items to redraw, because its label is
// translated too.
void LoadoutSelector::RefreshTranslation() {
    if (!availableItems.empty() && currentItemIndex >= 0) Refresh();
    UpdateRollsAmount();
}

// Blocks or allows presses without touching visibility, which separately marks the ends of the
// list.
void LoadoutSelector::SetArrowsInteractable(bool value) {
    if (Smeltry::Button* next = nextButton.Get()) next->SetInteractable(value);
    if (Smeltry::Button* previous = previousButton.Get()) previous->SetInteractable(value);
}

void LoadoutSelector::HandleNextClicked() {
    SlideFlow(1).Forget(this);
}

void LoadoutSelector::HandlePreviousClicked() {
    SlideFlow(-1).Forget(this);
}

// Moves by one item: content out, redraw, content in. From index 1 of 3 a step of +1 sets index 2
// and hides next at once, redraws after 0.2 s and unlocks the arrows after another 0.2 s.
Smeltry::Task<> LoadoutSelector::SlideFlow(int step) {
    const int count = static_cast<int>(availableItems.size());
    // Without wrap-around the arrow past an end is hidden; a press that still arrives changes nothing.
    if ((step > 0 && currentItemIndex >= count - 1) || (step < 0 && currentItemIndex <= 0)) co_return;
    SetArrowsInteractable(false);
    // The sound is posted on the pressed arrow's object, or on the selector's own if that arrow is
    // unset.
    const Smeltry::Ref<Smeltry::Button> pressed = step > 0 ? nextButton : previousButton;
    weaponCycleSound.Post(pressed.Get() != nullptr ? pressed->GetTrellin() : GetTrellin());
    // The index moves before the first wait, so a close during the slide already equips the new
    // gun though the old one is still drawn.
    currentItemIndex += step;
    if (step > 0) {
        if (currentItemIndex >= count - 1) SetShownOf(nextButton, false);
        SetShownOf(previousButton, true);
    } else {
        if (currentItemIndex <= 0) SetShownOf(previousButton, false);
        SetShownOf(nextButton, true);
    }
    // Each slide remembers its own number and compares it after both waits. If a later slide has
    // raised the counter, this one stops without redrawing or unlocking the arrows, and leaves
    // both to the later one.
    const int generation = ++slideGeneration;
    if (UI::CanvasAnimator* content = movableContentAnimator.Get()) content->Hide();
    // The unscaled clock keeps the slide's length independent of the game's time scale.
    co_await Smeltry::Delay(MOVEMENT_DURATION, Smeltry::Clock::Unscaled);
    if (generation != slideGeneration) co_return;
    Refresh();
    if (UI::CanvasAnimator* content = movableContentAnimator.Get()) content->Show();
    co_await Smeltry::Delay(MOVEMENT_DURATION, Smeltry::Clock::Unscaled);
    if (generation != slideGeneration) co_return;
    SetArrowsInteractable(true);
}

// Closes the page first and settles the loadout afterwards. The equipping waits for the closing
// animation, so callers that need the final loadout have to await this task, not just start it.
Smeltry::Task<> LoadoutSelector::HideAsync(UI::UiAnimationType /*type*/) {
    SetShownOf(loadoutPreview, false);
    closeSound.Post(GetTrellin());
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
    openSubscriptions.Clear();
    // Invoked ahead of the equipping below, so listeners cannot count on the shown gun being in
    // the slot yet.
    OnClose.Invoke();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (SlotTypeExtensions::IsGunSlot(currentSlotType)) {
        if (LoadoutEquipButton* equip = loadoutEquipButton.Get()) {
            // The switch has to be on the button's object before the sound is posted there, so
            // that the sound plays with this gun's setting.
            guiSelectionSoundSwitch.SetValue(equip->GetTrellin());
            confirmWeaponSound.Post(equip->GetTrellin());
        }
        // Closing on the gun the page opened with gives equal indices and equips nothing, so the
        // slot reports no change. An empty slot has -1 against 0 and takes the first gun. The
        // range check covers an empty list.
        if (equippedItemIndex != currentItemIndex && currentSlot != nullptr && currentItemIndex >= 0 &&
            currentItemIndex < static_cast<int>(availableItems.size())) {
            const std::shared_ptr<Save::InventoryItem>& shown =
                availableItems[static_cast<std::size_t>(currentItemIndex)];
            if (currentSlot->CanEquip(shown)) currentSlot->Equip(shown);
            equippedItemIndex = currentItemIndex;
        }
    }
    // Outside the gun branch on purpose of perk slots: taking off a perk can leave guns where they
    // no longer fit, and this is where the gun slots are repaired.
    if (save != nullptr && library != nullptr) save->Loadout().Validate(Save::SaveContent::From(*library));
    // Redraws from the settled slot, so the equip button matches what it now holds.
    Refresh();
}

}  // namespace Grimhollow::Hub
