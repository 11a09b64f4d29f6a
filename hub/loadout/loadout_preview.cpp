/*
 * Shows the item being browsed, either a gun or a perk, and lets the player step a gun through its
 * unlocked skins. UpdateWeaponPreview hands the gun's id to the skin button, which greys or
 * enables itself from the save. A click then runs two listeners in turn: the button writes the new
 * skin index into the gun's saved entry, and the preview reads that entry back to change the name.
 * The saved entry is thus the link between the two classes, and neither passes the index to the
 * other.
 */
#include "hub/loadout/loadout_preview.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/weapon_render_target_library.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Hub {

using UI::Loadout::SlotType;

void GunSkinToggleButton::Describe(Smeltry::TypeBuilder<GunSkinToggleButton>& t) {
    t.Inject("weaponRenderTargetLibraryAccessService",
             &GunSkinToggleButton::weaponRenderTargetLibraryAccessService);
    t.Field("button", &GunSkinToggleButton::button);
    t.Field("buttonImage", &GunSkinToggleButton::buttonImage);
    t.Field("disabledColor", &GunSkinToggleButton::disabledColor);
    t.Field("skinChangeEvent", &GunSkinToggleButton::skinChangeEvent);
    t.Field("buttonDisabledEvent", &GunSkinToggleButton::buttonDisabledEvent);
}

void GunSkinToggleButton::Awake() {
    if (Smeltry::Button* clicked = button.Get())
        clicked->onClick.Add(this, &GunSkinToggleButton::HandleClicked);
}

void GunSkinToggleButton::SetGunId(int id) {
    gunId = id;
    TryEnableButton();
}

void GunSkinToggleButton::TryEnableButton() {
    // Cleared first, so that leaving early without a save or a skin set makes HandleClicked refuse
    // rather than act on the answer for the previous gun.
    hasSkins = false;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    std::shared_ptr<Save::GunSkinSetInventoryItem> skinSet;
    if (save == nullptr || !save->Inventory().TryGetGunSkinSet(gunId, skinSet)) return;
    Smeltry::Image* image = buttonImage.Get();
    // A single unlocked skin leaves nothing to switch to: one id greys the image and keeps
    // hasSkins false, two ids turn it white and let clicks through.
    if (skinSet->UnlockedSkinIds().size() < 2) {
        if (image != nullptr) image->SetColor(disabledColor);
        return;
    }
    hasSkins = true;
    if (image != nullptr) image->SetColor(Smeltry::Color::white());
}

void GunSkinToggleButton::HandleClicked() {
    // Both sounds are posted on the button's own object, or on this component's object when no
    // button is set.
    const Smeltry::Object* on =
        button.Get() != nullptr ? static_cast<const Smeltry::Object*>(button->GetTrellin()) : GetTrellin();
    if (!hasSkins) {
        buttonDisabledEvent.Post(on);
        return;
    }
    skinChangeEvent.Post(on);
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Save::GunDataEntry* entry = save != nullptr ? save->GunData().TryGetGunDataEntry(gunId) : nullptr;
    if (entry == nullptr || library == nullptr) return;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
    // A gun without skins counts as 0, which makes NextUnlockedSkin hand back the current index
    // without dividing by zero.
    const int skinCount =
        info.Skins().Get() != nullptr ? static_cast<int>(info.Skins()->AllSkins().size()) : 0;
    std::shared_ptr<Save::GunSkinSetInventoryItem> skinSet;
    save->Inventory().TryGetGunSkinSet(gunId, skinSet);
    if (skinSet == nullptr) return;
    const int index = NextUnlockedSkin(entry->CurrentGunSkinIndex(), skinCount, *skinSet);
    // Must be written before this handler returns, because the preview's click listener runs
    // afterwards and takes the skin's name from this index.
    entry->SetGunSkinIndex(index);
    if (const Gameplay::WeaponRenderTargetLibraryAccessService* access =
            weaponRenderTargetLibraryAccessService.Get()) {
        if (WeaponRenderTargetLibrary* targets = access->Library()) targets->RefreshGunSkin(gunId, -1);
    }
}

// With four skins of which 0 and 2 are unlocked, a current of 0 tries 1, then returns 2; from 2 it
// tries 3, wraps and returns 0.
int GunSkinToggleButton::NextUnlockedSkin(int current, int skinCount,
                                          const Save::GunSkinSetInventoryItem& skinSet) {
    // One pass over the skins at most: a skin set whose unlocked ids all lie past the gun's skins
    // (or a gun without skins) has nothing to step to, and keeps the skin it has.
    int index = current;
    for (int step = 0; step < skinCount; ++step) {
        // The second modulo brings a negative index into range, since % keeps the sign in C++:
        // from -3 with four skins, -2 % 4 is -2, plus 4 gives 2. A saved index past the end is
        // folded back as well, so 6 steps to 3.
        index = ((index + 1) % skinCount + skinCount) % skinCount;
        if (skinSet.HasSkinUnlocked(index)) return index;
    }
    return current;
}

void LoadoutPreview::Describe(Smeltry::TypeBuilder<LoadoutPreview>& t) {
    t.Inject("weaponRenderTargetLibraryAccessService",
             &LoadoutPreview::weaponRenderTargetLibraryAccessService);
    t.Field("typeText", &LoadoutPreview::typeText);
    t.Field("weaponImageMain", &LoadoutPreview::weaponImageMain);
    t.Field("weaponImageSecondary", &LoadoutPreview::weaponImageSecondary);
    t.Field("nameText", &LoadoutPreview::nameText);
    t.Field("perkImage", &LoadoutPreview::perkImage);
    t.Field("personaliseButtonHolder", &LoadoutPreview::personaliseButtonHolder);
    t.Field("gunSkinToggleButton", &LoadoutPreview::gunSkinToggleButton);
    t.Method("RefreshTranlations", &LoadoutPreview::RefreshTranlations);
}

void LoadoutPreview::Start() {
    if (GunSkinToggleButton* toggle = gunSkinToggleButton.Get()) {
        if (Smeltry::Button* clicked = toggle->Button())
            clicked->onClick.Add(this, &LoadoutPreview::SkinToggleButtonPressed);
    }
}

namespace {

// Switches the component and leaves its object active. It is a template because the preview has
// parts of two types, RawImage for guns and Image for perks.
template <class T>
void ShowPreviewPart(const Smeltry::Ref<T>& part, bool shown) {
    if (T* held = part.Get()) held->SetEnabled(shown);
}

}  // namespace

void LoadoutPreview::UpdateWeaponPreview(const Config::GunInfo& info, SlotType type) {
    // Keeps the address, not a copy, so the GunInfo must outlive its use here: later clicks and
    // translation refreshes read it again.
    currentGunInfo = &info;
    currentSlotType = type;
    bool isMain = false;
    // Each gun slot has its own label and its own image, and isMain tells the render target
    // library which of the two the gun is meant for.
    if (type == SlotType::PrimaryGunSlot) {
        if (Smeltry::Text* label = typeText.Get())
            label->SetText(Utils::LocalizationUtils::GetTranslation(MAIN_GUN_TEXT_LOCALIZATION_ID));
        ShowPreviewPart(weaponImageMain, true);
        ShowPreviewPart(weaponImageSecondary, false);
        isMain = true;
    } else if (type == SlotType::SecondaryGunSlot) {
        if (Smeltry::Text* label = typeText.Get())
            label->SetText(Utils::LocalizationUtils::GetTranslation(SECONDARY_GUN_TEXT_LOCALIZATION_ID));
        ShowPreviewPart(weaponImageMain, false);
        ShowPreviewPart(weaponImageSecondary, true);
    }
    // Runs on every update, even for the same gun, so skins unlocked since the last one are
    // counted.
    if (GunSkinToggleButton* toggle = gunSkinToggleButton.Get()) toggle->SetGunId(info.GunId());
    if (Smeltry::Trellin* holder = personaliseButtonHolder.Get()) holder->SetActive(true);
    if (const Gameplay::WeaponRenderTargetLibraryAccessService* access =
            weaponRenderTargetLibraryAccessService.Get()) {
        if (WeaponRenderTargetLibrary* targets = access->Library())
            targets->TryDisplayWeapon(info.GunId(), isMain, -1);
    }
    ShowPreviewPart(perkImage, false);
    if (Smeltry::Text* name = nameText.Get())
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + info.DisplayName()));
    // Comes after the plain gun name is set, so that name stays when the gun has no skins, no
    // saved entry or an index that matches no skin.
    TryUpdateWeaponNameFromGunSkins();
}

// Takes the skin from the saved entry instead of a parameter, which lets both a fresh gun and a
// skin click use it. Each failed lookup leaves the name text untouched.
void LoadoutPreview::TryUpdateWeaponNameFromGunSkins() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (currentGunInfo == nullptr || save == nullptr || currentGunInfo->Skins().Get() == nullptr) return;
    const Save::GunDataEntry* entry = save->GunData().TryGetGunDataEntry(currentGunInfo->GunId());
    const Config::GunSkin* skin = nullptr;
    if (entry == nullptr || !currentGunInfo->Skins()->TryGetSkinByIndex(entry->CurrentGunSkinIndex(), skin))
        return;
    if (Smeltry::Text* name = nameText.Get())
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + skin->DisplayName()));
}

void LoadoutPreview::UpdatePerkPreview(SlotType type, const std::string& perkName,
                                       const Config::SpriteReference& image) {
    if (Smeltry::Trellin* holder = personaliseButtonHolder.Get()) holder->SetActive(false);
    ShowPreviewPart(weaponImageMain, false);
    ShowPreviewPart(weaponImageSecondary, false);
    // An unset image stands for an empty slot: the stored sprite is cleared along with the
    // picture, so PerkSprite does not go on returning the perk shown before.
    if (!image.IsSet()) {
        ShowPreviewPart(perkImage, false);
        perkSprite = {};
        if (Smeltry::Text* name = nameText.Get())
            name->SetText(Utils::LocalizationUtils::GetTranslation(UNEQUIPPED_TEXT_LOCALIZATION_ID));
        return;
    }
    ShowPreviewPart(perkImage, true);
    // Only PerkSlot2 gets the second label; any other slot type passed in falls to the first.
    if (Smeltry::Text* label = typeText.Get())
        label->SetText(Utils::LocalizationUtils::GetTranslation(
            type == SlotType::PerkSlot2 ? PERK2_TEXT_LOCALIZATION_ID : PERK1_TEXT_LOCALIZATION_ID));
    if (Smeltry::Text* name = nameText.Get())
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + perkName));
    perkSprite = image;
}

// The name is updated before the event goes out, so listeners to OnGunSkinChanged already find the
// new text.
void LoadoutPreview::SkinToggleButtonPressed() {
    TryUpdateWeaponNameFromGunSkins();
    OnGunSkinChanged.Invoke();
}

void LoadoutPreview::RefreshTranlations() {
    if (currentGunInfo != nullptr && weaponRenderTargetLibraryAccessService.Get() != nullptr)
        UpdateWeaponPreview(*currentGunInfo, currentSlotType);
}

}  // namespace Grimhollow::Hub
