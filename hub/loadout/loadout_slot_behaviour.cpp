/*
 * Drives one slot button of the loadout page: it shows the item the saved slot holds, marks the
 * slot as locked or as having something new, and opens the item selector on a click. Init finds
 * the slot in the save by slotID and subscribes to it; from then on an item change leads to
 * Refresh and an unlock to RefreshLockState. Pointer events lead to short scale tweens and colour
 * changes, gated by the shared isInteractable flag. Init also records the resting colours that the
 * hover and lock code restore later, so it has to run before them.
 */
#include "hub/loadout/loadout_slot_behaviour.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/perks_data.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/loadout/loadout_selector.h"
#include "hub/ui/abstract_foldered_hub_menu.h"
#include "hub/ui/abstract_ui_folder.h"
#include "hub/ui/canvas_animator.h"
#include "hub/weapon_render_target_library.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Hub {

using UI::Loadout::SlotType;
using UI::Loadout::SlotTypeExtensions;

// Walks the inventory in its own order and keeps an item that fits the slot's kind and is either
// free or already in this very slot. If guns may fit both gun slots, the primary holds B250 and
// the secondary DoubleMad, the primary is offered B250 but not DoubleMad. A missing save, library
// or slot gives an empty list.
std::vector<std::shared_ptr<Save::InventoryItem>> LoadoutSlotItems::PossibleItems(
    const std::shared_ptr<Save::LoadoutSlot>& slot, SlotType type) {
    std::vector<std::shared_ptr<Save::InventoryItem>> items;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (save == nullptr || library == nullptr || slot == nullptr) return items;
    const Save::SaveContent content = Save::SaveContent::From(*library);
    for (const std::shared_ptr<Save::InventoryItem>& item : save->Inventory().Items()) {
        if (!Save::LoadoutSlot::CanItemFitIn(item, type, content)) continue;
        // The slot's own item stays on offer, so a slot whose current item is the sole fitting one
        // still gives a non-empty list and can be opened.
        const std::shared_ptr<Save::LoadoutSlot> holder = item->CurrentSlot();
        if (holder == nullptr || holder == slot) items.push_back(item);
    }
    return items;
}

void LoadoutSlotBehaviour::Describe(Smeltry::TypeBuilder<LoadoutSlotBehaviour>& t) {
    t.Inject("weaponRenderTargetLibraryAccessService",
             &LoadoutSlotBehaviour::weaponRenderTargetLibraryAccessService);
    t.Field("folderedHubMenu", &LoadoutSlotBehaviour::folderedHubMenu);
    t.Field("selector", &LoadoutSlotBehaviour::selector);
    t.Field("slotID", &LoadoutSlotBehaviour::slotID);
    t.Field("type", &LoadoutSlotBehaviour::type);
    t.Field("positionIndex", &LoadoutSlotBehaviour::positionIndex);
    t.Field("canvasAnimator", &LoadoutSlotBehaviour::canvasAnimator);
    t.Field("nextFolder", &LoadoutSlotBehaviour::nextFolder);
    t.Field("nameText", &LoadoutSlotBehaviour::nameText);
    t.Field("typeText", &LoadoutSlotBehaviour::typeText);
    t.Field("itemImage", &LoadoutSlotBehaviour::itemImage);
    t.Field("gunImage", &LoadoutSlotBehaviour::gunImage);
    t.Field("blueOutline", &LoadoutSlotBehaviour::blueOutline);
    t.Field("button", &LoadoutSlotBehaviour::button);
    t.Field("buttonImage", &LoadoutSlotBehaviour::buttonImage);
    t.Field("lockedIcon", &LoadoutSlotBehaviour::lockedIcon);
    t.Field("newIcon", &LoadoutSlotBehaviour::newIcon);
    t.Field("hoveredColor", &LoadoutSlotBehaviour::hoveredColor);
    t.Field("lockedColor", &LoadoutSlotBehaviour::lockedColor);
    t.Field("openWiseEvent", &LoadoutSlotBehaviour::openWiseEvent);
    t.Field("nullSwitch", &LoadoutSlotBehaviour::nullSwitch);
    t.Method("RefreshTranslations", &LoadoutSlotBehaviour::RefreshTranslations);
}

namespace {

// Picks the graphic that stands for the item: the item image when one is set, otherwise the gun's
// raw image, which may be null too. With both set, the item image is the one that gets scaled and
// the gun image keeps its size.
Smeltry::Graphic* SlotItemPicture(const LoadoutSlotBehaviour& slot) {
    if (Smeltry::Image* image = slot.itemImage.Get()) return image;
    return slot.gunImage.Get();
}

}  // namespace

// Expects slotID and the widget references to be filled in already. When the save has no slot
// under slotID, the button is switched off and no slot is bound, and Refresh and RefreshLockState
// return at once on a null slot.
void LoadoutSlotBehaviour::Init() {
    // Read before RefreshLockState runs, since a locked slot recolours its background and name;
    // read later, the locked colours would be taken for the resting ones.
    if (const Smeltry::Image* background = buttonImage.Get()) defaultButtonColor = background->color();
    if (const Smeltry::Text* name = nameText.Get()) defaultNameColor = name->color();
    if (const Smeltry::Text* label = typeText.Get()) defaultTypeColor = label->color();
    if (const Smeltry::Graphic* picture = SlotItemPicture(*this)) defaultImageColor = picture->color();
    Smeltry::Button* clicked = button.Get();
    if (clicked != nullptr) clicked->onClick.Add(this, &LoadoutSlotBehaviour::HandleClick);
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // The conditional yields a temporary map, which this reference keeps alive until Init returns,
    // so the iterator found below stays valid. The slot pointer is copied out of it and lives on.
    const auto& slots = save != nullptr ? save->Loadout().SlotsDictionary()
                                        : std::map<int, std::shared_ptr<Save::LoadoutSlot>>{};
    const auto found = slots.find(slotID);
    if (found == slots.end() || found->second == nullptr) {
        if (clicked != nullptr) clicked->SetInteractable(false);
        return;
    }
    // Drops the slot handlers of an earlier Init, which would otherwise refresh twice for one
    // change.
    Unsubscribe();
    slot = found->second;
    // Has to come before Refresh: an unlocked slot gets its item image enabled here, and Refresh
    // then disables it again if the slot is empty.
    RefreshLockState();
    // The old and new item are ignored, because Refresh reads the current item from the slot
    // itself.
    slotSubscriptions.Add(slot->OnItemChanged.Add(
        this, [this](const std::shared_ptr<Save::InventoryItem>&,
                     const std::shared_ptr<Save::InventoryItem>&) { HandleSlotItemChanged(); }));
    slotSubscriptions.Add(slot->OnUnlock.Add(this, [this] { RefreshLockState(); }));
    Refresh();
}

// The slot is shared with the save and can outlive this object, while its callbacks capture this;
// they must be gone before the object is.
void LoadoutSlotBehaviour::OnDestroy() {
    Unsubscribe();
    AbortAllAnimations();
}

void LoadoutSlotBehaviour::Unsubscribe() {
    slotSubscriptions.Clear();
}

void LoadoutSlotBehaviour::HandleSlotItemChanged() {
    Refresh();
}

// Touches the item image but not the gun image. The flag it sets decides whether hovering scales
// and recolours the slot and whether a click goes further.
void LoadoutSlotBehaviour::RefreshLockState() {
    if (slot == nullptr) return;
    Smeltry::Graphic* picture = itemImage.Get();
    if (slot->IsUnlocked()) {
        if (picture != nullptr) {
            picture->SetEnabled(true);
            picture->SetColor(defaultImageColor);
        }
        if (Smeltry::Image* background = buttonImage.Get()) background->SetColor(defaultButtonColor);
        if (Smeltry::Text* name = nameText.Get()) name->SetColor(defaultNameColor);
        if (Smeltry::Trellin* icon = lockedIcon.Get()) icon->SetActive(false);
        isInteractable = true;
    } else {
        if (Smeltry::Text* label = typeText.Get())
            label->SetText(Utils::LocalizationUtils::GetTranslation(LOCKED_TEXT_LOCALIZATION_ID));
        if (picture != nullptr) picture->SetEnabled(false);
        if (Smeltry::Image* background = buttonImage.Get()) background->SetColor(lockedColor);
        // The name of a locked slot borrows the hover colour. Hovering leaves it alone, since
        // HandleHover and HandleHoverEnd stop early while isInteractable is false.
        if (Smeltry::Text* name = nameText.Get()) name->SetColor(hoveredColor);
        if (Smeltry::Trellin* icon = lockedIcon.Get()) icon->SetActive(true);
        isInteractable = false;
    }
}

// Redraws name, picture and new-item badge from the slot's current item. The badge comes first
// because both the filled and the empty path need it, and the filled one returns early.
void LoadoutSlotBehaviour::Refresh() {
    if (slot == nullptr) return;
    CheckForNewItems();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const std::shared_ptr<Save::InventoryItem> item = slot->CurrentItem();
    Smeltry::Text* name = nameText.Get();
    // An item alone is not enough: without the render target service or the content library the
    // slot is drawn as empty, even if it holds a perk.
    if (item != nullptr && weaponRenderTargetLibraryAccessService.Get() != nullptr && library != nullptr) {
        if (name != nullptr)
            name->SetText(
                Utils::LocalizationUtils::GetTranslation("Menus/" + library->GetItemDisplayName(item.get())));
        if (const auto* gun = dynamic_cast<const Save::GunInventoryItem*>(item.get())) {
            if (Smeltry::RawImage* image = gunImage.Get()) image->SetEnabled(true);
            const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gun->GunId());
            const Save::GunDataEntry* entry =
                Save::SaveGameData::Instance()->GunData().TryGetGunDataEntry(gun->GunId());
            const Config::GunSkin* skin = nullptr;
            // The gun's general name was set above and stays when there is no save entry, no skin
            // list or no skin at the saved index; otherwise the skin's name replaces it.
            if (entry != nullptr && info.Skins().Get() != nullptr &&
                info.Skins()->TryGetSkinByIndex(entry->CurrentGunSkinIndex(), skin) && name != nullptr)
                name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + skin->DisplayName()));
            if (WeaponRenderTargetLibrary* targets = weaponRenderTargetLibraryAccessService->Library())
                targets->TryDisplayWeapon(gun->GunId(), type == SlotType::PrimaryGunSlot, -1);
        } else if (Smeltry::Image* image = itemImage.Get()) {
            image->SetEnabled(true);
            library->GetSprite(item.get(), itemSprite);
        }
        return;
    }
    if (name != nullptr)
        name->SetText(Utils::LocalizationUtils::GetTranslation(EMPTY_PERK_TEXT_LOCALIZATION_ID));
    if (Smeltry::Image* image = itemImage.Get()) {
        image->SetEnabled(false);
        image->SetSprite(nullptr);
    }
    // Reset along with the image, so ItemSprite does not go on naming the icon of an item that has
    // left the slot.
    itemSprite = {};
    if (Smeltry::RawImage* image = gunImage.Get()) image->SetEnabled(false);
}

// Lights the badge if the save flags at least one matching perk or gun as new. An item without a
// save entry does not count, and the search stops at the first hit.
void LoadoutSlotBehaviour::CheckForNewItems() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (save == nullptr || library == nullptr) return;
    bool hasNew = false;
    // Perks are not matched to a particular perk slot, so one new perk lights the badge on any
    // unlocked perk slot; a locked one stays dark.
    if (SlotTypeExtensions::IsPerkSlot(type)) {
        if (slot != nullptr && slot->IsUnlocked()) {
            for (const Smeltry::Ref<Config::PerkConfig>& perk : library->PerkLibrary().Perks()) {
                if (perk.Get() == nullptr) continue;
                const Save::PerkDataEntry* entry = save->PerksData().TryGetPerkDataEntry(perk->PerkType());
                if (entry != nullptr && entry->IsNew()) {
                    hasNew = true;
                    break;
                }
            }
        }
    } else {
        for (const Config::GunInfo& gun : library->GunLibrary().Guns()) {
            // Compares the gun's own kind, not what CanItemFitIn would allow. A new secondary gun
            // therefore lights the secondary slot alone, even when a perk lets it fit the primary.
            if (gun.RequiredSlotType() != type) continue;
            const Save::GunDataEntry* entry = save->GunData().TryGetGunDataEntry(gun.GunId());
            if (entry != nullptr && entry->IsNew()) {
                hasNew = true;
                break;
            }
        }
    }
    if (Smeltry::Trellin* icon = newIcon.Get()) icon->SetActive(hasNew);
}

std::vector<std::shared_ptr<Save::InventoryItem>> LoadoutSlotBehaviour::GetPossibleItemsForSlot(
    const std::shared_ptr<Save::LoadoutSlot>& forSlot) const {
    return LoadoutSlotItems::PossibleItems(forSlot, type);
}

// Passes three gates before anything moves: the slot is unlocked, the button is interactable, and
// there is at least one item to offer. A locked slot answers with the reject sound, the other two
// refusals are silent.
void LoadoutSlotBehaviour::HandleClick() {
    if (slot != nullptr && !slot->IsUnlocked()) {
        Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT).Post(GetTrellin());
        return;
    }
    if (!isInteractable) return;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save != nullptr) {
        const auto& slots = save->Loadout().SlotsDictionary();
        if (const auto found = slots.find(slotID); found != slots.end()) {
            if (GetPossibleItemsForSlot(found->second).empty()) return;
            // The selector gets its slot before the menu is asked to open the folder, so it is not
            // opened on the slot of an earlier click.
            if (LoadoutSelector* shown = selector.Get()) shown->SetSlot(found->second, type);
        }
    }
    AbortAllAnimations();
    PlayButtonScale(buttonScaleDownAnimation, 1.0f);
    PlayClick();
    // Listeners are told even when no menu is set, since the null check on the menu comes after
    // this.
    OnSlotSelected.Invoke(positionIndex);
    UI::AbstractFolderedHubMenu* menu = folderedHubMenu.Get();
    if (menu == nullptr) return;
    menu->HandleOpenFolderRequested(nextFolder.Get());
    nullSwitch.SetValue(menu->GetTrellin());
    openWiseEvent.Post(menu->GetTrellin());
}

// The hover flag and the outline change even for a locked or disabled slot; scaling and
// recolouring need isInteractable.
void LoadoutSlotBehaviour::HandleHover() {
    isBeingHovered = true;
    if (Smeltry::Trellin* outline = blueOutline.Get()) outline->SetActive(true);
    if (!isInteractable) return;
    AbortAllAnimations();
    PlayButtonScale(buttonScaleUpAnimation, SCALE_UP_BUTTON_VALUE);
    if (UI::Loadout::SlotTypeExtensions::IsGunSlot(type))
        PlayItemScale(gunScaleUpAnimation, SCALE_UP_ITEM_VALUE);
    if (Smeltry::Image* image = itemImage.Get()) image->SetColor(hoveredColor);
    if (Smeltry::Text* name = nameText.Get()) name->SetColor(hoveredColor);
    if (Smeltry::Text* label = typeText.Get()) label->SetColor(hoveredColor);
}

// Stops after the outline when not interactable, which keeps the colours of a locked slot in
// place.
void LoadoutSlotBehaviour::HandleHoverEnd() {
    isBeingHovered = false;
    if (Smeltry::Trellin* outline = blueOutline.Get()) outline->SetActive(false);
    if (!isInteractable) return;
    AbortAllAnimations();
    PlayButtonScale(buttonScaleDownAnimation, 1.0f);
    if (UI::Loadout::SlotTypeExtensions::IsGunSlot(type)) PlayItemScale(gunScaleDownAnimation, 1.0f);
    if (Smeltry::Text* name = nameText.Get()) name->SetColor(defaultNameColor);
    if (Smeltry::Text* label = typeText.Get()) label->SetColor(defaultTypeColor);
    if (Smeltry::Image* image = itemImage.Get()) image->SetColor(defaultImageColor);
}

// A pointer that left while the slot was disabled removed just the outline. Enabling the slot
// again runs the rest of the hover end, unless the pointer is still on it.
void LoadoutSlotBehaviour::SetInteractable(bool value) {
    isInteractable = value;
    if (value && !isBeingHovered) HandleHoverEnd();
}

void LoadoutSlotBehaviour::Show() {
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Show();
    Refresh();
}

// Ends the hover by hand, so the slot does not come back later with its outline lit, whether or
// not a pointer exit arrives.
void LoadoutSlotBehaviour::Hide() {
    HandleHoverEnd();
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Hide();
}

// Runs before new tweens start, because up, down and click tweens write to the same transforms and
// would fight over the scale. The pointers are kept, so Abort can also reach a tween that has
// already ended.
void LoadoutSlotBehaviour::AbortAllAnimations() {
    for (std::shared_ptr<VORN::Tween::AbstractAnimation>* tween :
         {&gunScaleUpAnimation, &gunScaleDownAnimation, &buttonScaleUpAnimation, &buttonScaleDownAnimation,
          &clickAnimation}) {
        if (*tween) (*tween)->Abort();
    }
}

namespace {

// The start scale is read when the tween is built, so it must be built at the moment it plays. A
// button caught at 1.01 on its way up shrinks from 1.01 instead of jumping to 1.025 first. The
// transform must not be null.
std::shared_ptr<VORN::Tween::ScaleAnimation> SlotScaleTween(Smeltry::Transform* scaled, float to,
                                                            float duration) {
    auto tween = std::make_shared<VORN::Tween::ScaleAnimation>(
        scaled, scaled->LocalScale(), glm::vec3(to), duration, VORN::Tween::Easings::Ease::Sine::InOut);
    tween->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    return tween;
}

}  // namespace

void LoadoutSlotBehaviour::PlayButtonScale(std::shared_ptr<VORN::Tween::AbstractAnimation>& tween, float to) {
    Smeltry::Button* pressed = button.Get();
    if (pressed == nullptr) return;
    tween = SlotScaleTween(pressed->GetTrellin()->GetTransform(), to, SCALE_DURATION);
    tween->Play();
}

void LoadoutSlotBehaviour::PlayItemScale(std::shared_ptr<VORN::Tween::AbstractAnimation>& tween, float to) {
    Smeltry::Graphic* picture = SlotItemPicture(*this);
    if (picture == nullptr) return;
    tween = SlotScaleTween(picture->GetTrellin()->GetTransform(), to, SCALE_DURATION);
    tween->Play();
}

// The picture goes to 1.3 in 0.05 seconds and settles at 1.2 in another 0.05, whatever its scale
// at the click. Unlike the hover scaling, this runs for perk slots too.
void LoadoutSlotBehaviour::PlayClick() {
    Smeltry::Graphic* picture = SlotItemPicture(*this);
    if (picture == nullptr) return;
    Smeltry::Transform* scaled = picture->GetTrellin()->GetTransform();
    auto click = std::make_shared<VORN::Tween::SequencedAnimation>();
    click->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // The peak's start is where the picture stands at the click; the settle starts from the peak.
    click->Add(SlotScaleTween(scaled, SCALE_UP_CLICK_ITEM_VALUE, SCALE_DURATION / 2.0f));
    // Built by hand because SlotScaleTween would take the scale at this moment, such as 1.2, as
    // the start instead of the 1.3 where the first step ends.
    click->Add(std::make_shared<VORN::Tween::ScaleAnimation>(
        scaled, glm::vec3(SCALE_UP_CLICK_ITEM_VALUE), glm::vec3(SCALE_UP_ITEM_VALUE), SCALE_DURATION / 2.0f,
        VORN::Tween::Easings::Ease::Sine::InOut));
    clickAnimation = click;
    clickAnimation->Play();
}

}  // namespace Grimhollow::Hub
