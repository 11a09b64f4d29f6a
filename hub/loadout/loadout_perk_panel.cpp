/*
 * Lets the player put an owned perk, or none, into one of two saved perk slots and shows the
 * result. The panel's Init takes the edited slot, listens to it and hands it to the options. A
 * click on an option changes the slot itself; the slot's change event then makes the panel redraw
 * the perk, refresh the options and save. Hovering only redraws the panel and leaves the slot
 * alone. Init has to run before a click can equip, since an option without a slot ignores it.
 */
#include "hub/loadout/loadout_perk_panel.h"

#include "core/config/content_library.h"
#include "core/config/icon_library.h"
#include "core/config/perk_config.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/perks_data.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/widgets/hover_button.h"
#include "hub/loadout/loadout_preview.h"

namespace Grimhollow::Hub {

using UI::Loadout::SlotType;

// Slots are matched by pointer, so pass the object the loadout itself hands out. A null slot gets
// perk slot 1, and without a save the result is null, which SlotHolds reads as holding nothing.
std::shared_ptr<Save::LoadoutSlot> OtherPerkSlotOf(const std::shared_ptr<Save::LoadoutSlot>& slot) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save == nullptr) return nullptr;
    const Save::Loadout& loadout = save->Loadout();
    return slot != nullptr && slot == loadout.PerkSlot1() ? loadout.PerkSlot2() : loadout.PerkSlot1();
}

namespace {

// A reference that is unset is skipped, so an option or the panel may leave out any of its
// decorations.
void ShowPerkObject(const Smeltry::Ref<Smeltry::Trellin>& object, bool shown) {
    if (Smeltry::Trellin* held = object.Get()) held->SetActive(shown);
}

// Compares perk types rather than objects. An empty slot, an item of another kind and a null perk
// all give false, so the option for no perk never counts as held.
bool SlotHolds(const std::shared_ptr<Save::LoadoutSlot>& slot, const Config::PerkConfig* perk) {
    if (slot == nullptr || perk == nullptr) return false;
    const auto item = std::dynamic_pointer_cast<Save::PerkInventoryItem>(slot->CurrentItem());
    return item != nullptr && item->PerkType() == perk->PerkType();
}

std::shared_ptr<Save::PerkInventoryItem> OwnedPerk(const Config::PerkConfig* perk) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save == nullptr || perk == nullptr) return nullptr;
    return save->Inventory().FindPerk(perk->PerkType());
}

void ValidateLoadout() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (save != nullptr && library != nullptr) save->Loadout().Validate(Save::SaveContent::From(*library));
}

}  // namespace

void LoadoutPerkOptionButton::Describe(Smeltry::TypeBuilder<LoadoutPerkOptionButton>& t) {
    t.Field("perkConfig", &LoadoutPerkOptionButton::perkConfig);
    t.Field("buttonOutline", &LoadoutPerkOptionButton::buttonOutline);
    t.Field("otherSlotEquippedOutline", &LoadoutPerkOptionButton::otherSlotEquippedOutline);
    t.Field("buttonCurrentSlotEquippedBackground",
            &LoadoutPerkOptionButton::buttonCurrentSlotEquippedBackground);
    t.Field("buttonOtherSlotEquippedBackground", &LoadoutPerkOptionButton::buttonOtherSlotEquippedBackground);
    t.Field("newPerkIcon", &LoadoutPerkOptionButton::newPerkIcon);
    t.Field("perk1EquippedIndicator", &LoadoutPerkOptionButton::perk1EquippedIndicator);
    t.Field("perk2EquippedIndicator", &LoadoutPerkOptionButton::perk2EquippedIndicator);
    t.Field("hoverButton", &LoadoutPerkOptionButton::hoverButton);
    t.Field("perkEquipSound", &LoadoutPerkOptionButton::perkEquipSound);
    t.Field("perkUnequipSound", &LoadoutPerkOptionButton::perkUnequipSound);
}

// Does nothing without a hover button, so the button must be set before this runs; otherwise
// clicks and hovers never arrive.
void LoadoutPerkOptionButton::Awake() {
    Utils::HoverButton* button = hoverButton.Get();
    if (button == nullptr) return;
    button->onClick.Add(this, &LoadoutPerkOptionButton::EquipPerk);
    button->OnPointerEntered.Add(this, &LoadoutPerkOptionButton::HandleHoverStarted);
    button->OnPointerExited.Add(this, &LoadoutPerkOptionButton::HandleHoverEnded);
    // RefreshPerkUnlocked may later turn this colour black, so the button's own value is kept to
    // go back to.
    defaultDisabledColor = button->colors().disabledColor;
}

void LoadoutPerkOptionButton::OnDestroy() {
    Utils::HoverButton* button = hoverButton.Get();
    if (button == nullptr) return;
    button->onClick.Remove(this, &LoadoutPerkOptionButton::EquipPerk);
    button->OnPointerEntered.Remove(this, &LoadoutPerkOptionButton::HandleHoverStarted);
    button->OnPointerExited.Remove(this, &LoadoutPerkOptionButton::HandleHoverEnded);
}

void LoadoutPerkOptionButton::Init(std::shared_ptr<Save::LoadoutSlot> perkSlot) {
    currentPerkSlot = std::move(perkSlot);
    otherPerkSlot = OtherPerkSlotOf(currentPerkSlot);
    Refresh();
}

// The order matters: RefreshPerkEquipped returns early on isUnlocked, which RefreshPerkUnlocked
// has just worked out.
void LoadoutPerkOptionButton::Refresh() {
    RefreshPerkUnlocked();
    RefreshPerkEquipped();
}

void LoadoutPerkOptionButton::RefreshPerkUnlocked() {
    const Config::PerkConfig* perk = perkConfig.Get();
    if (perk == nullptr) {
        // The option for no perk needs no ownership, so it counts as unlocked and its button state
        // and colours stay untouched.
        isUnlocked = true;
        return;
    }
    isUnlocked = OwnedPerk(perk) != nullptr;
    Utils::HoverButton* button = hoverButton.Get();
    if (button != nullptr) button->SetInteractable(isUnlocked);
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const Save::PerkDataEntry* entry =
        save != nullptr ? save->PerksData().TryGetPerkDataEntry(perk->PerkType()) : nullptr;
    if (entry != nullptr && entry->IsNew()) ShowPerkObject(newPerkIcon, true);
    const bool otherHolds = SlotHolds(otherPerkSlot, perk);
    // Has to come after the ownership call, which would switch the button back on. With an owned
    // perk held by slot 2, editing slot 1 sets true and then false.
    if (otherHolds && button != nullptr) button->SetInteractable(false);
    ShowPerkObject(buttonOtherSlotEquippedBackground, otherHolds);
    ShowPerkObject(otherSlotEquippedOutline, otherHolds);
    if (button != nullptr) {
        Smeltry::ColorBlock colors = button->colors();
        // Black marks a perk taken by the other slot, while one not owned keeps the button's
        // normal disabled colour. Choosing on every refresh also undoes the black once the other
        // slot lets go.
        colors.disabledColor = otherHolds ? Smeltry::Color::black() : defaultDisabledColor;
        button->SetColors(colors);
    }
}

void LoadoutPerkOptionButton::RefreshPerkEquipped() {
    if (!isUnlocked) return;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save == nullptr) return;
    const std::shared_ptr<Save::LoadoutSlot> slot1 = save->Loadout().PerkSlot1();
    const std::shared_ptr<Save::LoadoutSlot> slot2 = save->Loadout().PerkSlot2();
    const Config::PerkConfig* perk = perkConfig.Get();
    if (perk == nullptr) {
        // For the option of no perk the marks mean an empty slot. Slot 2 must also be unlocked,
        // since a locked slot can be empty without being open to a choice. With slot 1 filled and
        // slot 2 empty but locked, both indicators and the background are hidden.
        const bool slot1Empty = slot1 != nullptr && slot1->CurrentItem() == nullptr;
        const bool slot2Open = slot2 != nullptr && slot2->CurrentItem() == nullptr && slot2->IsUnlocked();
        ShowPerkObject(perk1EquippedIndicator, slot1Empty);
        ShowPerkObject(perk2EquippedIndicator, slot2Open);
        ShowPerkObject(buttonCurrentSlotEquippedBackground, slot1Empty || slot2Open);
        return;
    }
    // Starts from hidden, then the slot 1 and slot 2 steps decide in that order, the later one
    // winning. When slot 2 is edited and slot 1 holds this perk, the first step shows indicator 1
    // and the background, and the second hides the background again because the edited slot lacks
    // the perk.
    ShowPerkObject(buttonCurrentSlotEquippedBackground, false);
    if (SlotHolds(slot1, perk)) {
        ShowPerkObject(perk1EquippedIndicator, true);
        ShowPerkObject(buttonCurrentSlotEquippedBackground, true);
    } else if (currentPerkSlot == slot1) {
        ShowPerkObject(perk1EquippedIndicator, false);
        ShowPerkObject(buttonCurrentSlotEquippedBackground, false);
    }
    if (SlotHolds(slot2, perk) && slot2->IsUnlocked()) {
        ShowPerkObject(perk2EquippedIndicator, true);
        ShowPerkObject(buttonCurrentSlotEquippedBackground, true);
    } else if (currentPerkSlot == slot2) {
        ShowPerkObject(perk2EquippedIndicator, false);
        ShowPerkObject(buttonCurrentSlotEquippedBackground, false);
    }
}

void LoadoutPerkOptionButton::EquipPerk() {
    if (!isUnlocked || currentPerkSlot == nullptr) return;
    const Config::PerkConfig* perk = perkConfig.Get();
    if (perk == nullptr) {
        // An empty slot is not unequipped again, so no write follows, yet the sound still answers
        // the click.
        if (currentPerkSlot->CurrentItem() != nullptr) currentPerkSlot->Unequip();
        perkUnequipSound.Post(GetTrellin());
        return;
    }
    const std::shared_ptr<Save::PerkInventoryItem> owned = OwnedPerk(perk);
    // Clicking the perk the slot already holds stops here, before Equip, so it causes neither a
    // write nor a sound.
    if (owned == nullptr || owned == currentPerkSlot->CurrentItem()) return;
    currentPerkSlot->Equip(owned);
    ValidateLoadout();
    perkEquipSound.Post(GetTrellin());
    RefreshPerkEquipped();
}

// Looking at a perk counts as seeing it: its new flag is cleared together with the icon. The null
// configuration of the option for no perk skips that but is still passed on, and the panel then
// shows its unequipped view.
void LoadoutPerkOptionButton::HandleHoverStarted() {
    if (!isUnlocked) return;
    if (const Config::PerkConfig* perk = perkConfig.Get()) {
        Save::SaveGameData* save = Save::SaveGameData::Instance();
        if (Save::PerkDataEntry* entry =
                save != nullptr ? save->PerksData().TryGetPerkDataEntry(perk->PerkType()) : nullptr) {
            entry->SetIsNew(false);
            ShowPerkObject(newPerkIcon, false);
        }
    }
    OnPerkHovered.Invoke(perkConfig.Get());
    ShowPerkObject(buttonOutline, true);
}

void LoadoutPerkOptionButton::HandleHoverEnded() {
    if (isUnlocked) ShowPerkObject(buttonOutline, false);
}

void LoadoutPerkPanel::Describe(Smeltry::TypeBuilder<LoadoutPerkPanel>& t) {
    t.Field("nullPerkSprite", &LoadoutPerkPanel::nullPerkSprite);
    t.Field("loadoutPreview", &LoadoutPerkPanel::loadoutPreview);
    t.Field("loadoutPerkButtons", &LoadoutPerkPanel::loadoutPerkButtons);
    t.Field("equippedPerkIcon", &LoadoutPerkPanel::equippedPerkIcon);
    t.Field("equippedPerkName", &LoadoutPerkPanel::equippedPerkName);
    t.Field("equippedPerkDescription", &LoadoutPerkPanel::equippedPerkDescription);
    t.Field("perkSlotIndicator", &LoadoutPerkPanel::perkSlotIndicator);
    t.Field("currentSlotEquippedBackground", &LoadoutPerkPanel::currentSlotEquippedBackground);
    t.Field("otherSlotEquippedBackground", &LoadoutPerkPanel::otherSlotEquippedBackground);
    t.Field("otherSlotEquippedOutline", &LoadoutPerkPanel::otherSlotEquippedOutline);
    t.Method("RefreshTranslations", &LoadoutPerkPanel::RefreshTranslations);
}

void LoadoutPerkPanel::Awake() {
    if (const Smeltry::Image* icon = equippedPerkIcon.Get()) defaultPerkIconColor = icon->color();
}

void LoadoutPerkPanel::OnDestroy() {
    slotSubscription.Clear();
    buttonSubscriptions.Clear();
}

void LoadoutPerkPanel::Init(std::shared_ptr<Save::LoadoutSlot> perkSlot) {
    // Drops the previous slot's event first. Without this, opening slot 1 and then slot 2 would
    // leave the panel reacting to both, and a second Init on one slot would save each change
    // twice.
    slotSubscription.Clear();
    currentPerkSlot = std::move(perkSlot);
    if (currentPerkSlot != nullptr)
        slotSubscription.Add(
            currentPerkSlot->OnItemChanged.Subscribe(this, &LoadoutPerkPanel::HandlePerkEquipped));
    otherPerkSlot = OtherPerkSlotOf(currentPerkSlot);
    RefreshCurrentPerk(currentPerkSlot != nullptr ? currentPerkSlot->CurrentItem() : nullptr);
    // The options can be the same ones as in the last call, so old hover subscriptions are dropped
    // before new ones are added; otherwise one hover would redraw the panel several times.
    buttonSubscriptions.Clear();
    for (const Smeltry::Ref<LoadoutPerkOptionButton>& held : loadoutPerkButtons) {
        LoadoutPerkOptionButton* button = held.Get();
        if (button == nullptr) continue;
        button->Init(currentPerkSlot);
        buttonSubscriptions.Add(
            button->OnPerkHovered.Add(this, [this](Config::PerkConfig* perk) { RefreshCurrentPerk(perk); }));
    }
}

// Turns a slot's item into its perk configuration through the save's perk data, then draws it. An
// empty slot, or a perk without an entry there, ends up null and draws the unequipped view.
// Hovering skips this overload, so currentPerkConfig keeps naming the slot's perk.
void LoadoutPerkPanel::RefreshCurrentPerk(const std::shared_ptr<Save::InventoryItem>& item) {
    currentPerkConfig = {};
    if (item != nullptr) {
        const auto perk = std::dynamic_pointer_cast<Save::PerkInventoryItem>(item);
        if (perk == nullptr) return;
        Save::SaveGameData* save = Save::SaveGameData::Instance();
        if (const Save::PerkDataEntry* entry =
                save != nullptr ? save->PerksData().TryGetPerkDataEntry(perk->PerkType()) : nullptr)
            currentPerkConfig = Smeltry::Ref<Config::PerkConfig>(entry->Config());
    }
    RefreshCurrentPerk(currentPerkConfig.Get());
}

// Draws the given perk without changing the slot, so it serves equipped and hovered perks alike.
// Each path sets the marks again, since the previous call may have left another state.
void LoadoutPerkPanel::RefreshCurrentPerk(Config::PerkConfig* perk) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const bool editingSlot1 =
        save != nullptr && currentPerkSlot != nullptr && currentPerkSlot == save->Loadout().PerkSlot1();
    const SlotType previewType = editingSlot1 ? SlotType::PerkSlot1 : SlotType::PerkSlot2;
    Smeltry::Image* icon = equippedPerkIcon.Get();
    LoadoutPreview* preview = loadoutPreview.Get();
    if (perk == nullptr) {
        if (Smeltry::Text* name = equippedPerkName.Get())
            name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/Unequipped"));
        if (Smeltry::Text* description = equippedPerkDescription.Get()) description->SetText("");
        equippedPerkSprite = {};
        if (icon != nullptr) {
            icon->SetSprite(nullPerkSprite.Get());
            icon->SetColor(defaultPerkIconColor);
        }
        if (preview != nullptr)
            preview->UpdatePerkPreview(previewType, UNEQUIPPED_TEXT, Config::SpriteReference{});
        ShowPerkObject(otherSlotEquippedBackground, false);
        ShowPerkObject(otherSlotEquippedOutline, false);
        if (Smeltry::Text* indicator = perkSlotIndicator.Get()) indicator->GetTrellin()->SetActive(false);
        // Marks none as equipped only when the slot really is empty; hovering the option for no
        // perk over a filled slot leaves the mark off.
        ShowPerkObject(currentSlotEquippedBackground,
                       currentPerkSlot != nullptr && currentPerkSlot->CurrentItem() == nullptr);
        return;
    }
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    equippedPerkSprite = {};
    Config::SpriteReference image;
    if (library != nullptr) {
        library->IconLibrary().TryGetPerkIcon(perk->PerkType(), equippedPerkSprite);
        library->IconLibrary().TryGetPerkImage(perk->PerkType(), image);
    }
    if (Smeltry::Text* name = equippedPerkName.Get())
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + perk->DisplayName()));
    if (Smeltry::Text* description = equippedPerkDescription.Get())
        description->SetText(
            Utils::LocalizationUtils::GetTranslation("Menus/" + perk->PerkDescriptionLocalisationId()));
    if (preview != nullptr) preview->UpdatePerkPreview(previewType, perk->DisplayName(), image);
    Smeltry::Text* indicator = perkSlotIndicator.Get();
    // Comes before the check of the edited slot: a perk the other slot holds is shown in black
    // with its own marks and never as equipped here.
    if (SlotHolds(otherPerkSlot, perk)) {
        if (indicator != nullptr) {
            indicator->GetTrellin()->SetActive(true);
            indicator->SetText("- " + Utils::LocalizationUtils::GetTranslation(
                                          editingSlot1 ? PERK_1_SLOT_TEXT_LOCALIZATION_ID
                                                       : PERK_2_SLOT_TEXT_LOCALIZATION_ID));
        }
        if (icon != nullptr) icon->SetColor(Smeltry::Color::black());
        ShowPerkObject(otherSlotEquippedBackground, true);
        ShowPerkObject(otherSlotEquippedOutline, true);
        ShowPerkObject(currentSlotEquippedBackground, false);
        return;
    }
    if (indicator != nullptr) indicator->GetTrellin()->SetActive(false);
    if (icon != nullptr) icon->SetColor(defaultPerkIconColor);
    ShowPerkObject(otherSlotEquippedBackground, false);
    ShowPerkObject(otherSlotEquippedOutline, false);
    ShowPerkObject(currentSlotEquippedBackground, SlotHolds(currentPerkSlot, perk));
}

// A null new item draws the unequipped view. The whole set of options is refreshed, not just the
// clicked one, because a replaced perk must lose its marks: going from one perk to another changes
// two options.
void LoadoutPerkPanel::HandlePerkEquipped(std::shared_ptr<Save::InventoryItem> /*oldItem*/,
                                          std::shared_ptr<Save::InventoryItem> newItem) {
    RefreshCurrentPerk(newItem);
    RefreshPerkButtons();
    if (Save::SaveGameData* save = Save::SaveGameData::Instance()) save->Save();
}

void LoadoutPerkPanel::RefreshPerkButtons() {
    for (const Smeltry::Ref<LoadoutPerkOptionButton>& held : loadoutPerkButtons) {
        if (LoadoutPerkOptionButton* button = held.Get()) button->Refresh();
    }
}

// Redraws from currentPerkConfig, so after a hover the view returns to the slot's own perk.
void LoadoutPerkPanel::RefreshTranslations() {
    if (currentPerkConfig.Get() != nullptr) RefreshCurrentPerk(currentPerkConfig.Get());
}

}  // namespace Grimhollow::Hub
