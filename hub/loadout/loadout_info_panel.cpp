/*
 * Runs the side panel of the loadout selector, which shows a gun's stats, stars and upgrade button
 * or a perk's description. UpdateGunStats is the centre: it remembers the gun, writes its figures,
 * stores the price of the next level and decides whether the upgrade button can be charged.
 * Hovering over either button draws a preview from that remembered gun and price, and leaving it
 * restores the plain view. A completed charge raises the level, takes the price, saves and runs
 * UpdateGunStats again, so the preview that follows is for the new level.
 */
#include "hub/loadout/loadout_info_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "combat/guns/magazine.h"
#include "core/config/content_library.h"
#include "core/config/gun_config.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "core/save/currency_wallet.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/widgets/hold_charge_button.h"
#include "foundation/widgets/hover_button.h"
#include "hub/loadout/loadout_selector.h"

namespace Grimhollow::Hub {

void UpgradeStarColorChanger::Describe(Smeltry::TypeBuilder<UpgradeStarColorChanger>& t) {
    t.Field("targetImage", &UpgradeStarColorChanger::targetImage);
}

// Until SetColor is called, the colour the image had in the scene is the one to revert to.
void UpgradeStarColorChanger::Awake() {
    if (const Smeltry::Image* image = targetImage.Get()) defaultColor = image->color();
}

// Also replaces the default, so a later RevertToDefaultColor returns to this colour. OverrideColor
// changes only the image.
void UpgradeStarColorChanger::SetColor(const Smeltry::Color& color) {
    defaultColor = color;
    if (Smeltry::Image* image = targetImage.Get()) image->SetColor(color);
}

void UpgradeStarColorChanger::OverrideColor(const Smeltry::Color& color) {
    if (Smeltry::Image* image = targetImage.Get()) image->SetColor(color);
}

void UpgradeStarColorChanger::RevertToDefaultColor() {
    if (Smeltry::Image* image = targetImage.Get()) image->SetColor(defaultColor);
}

void GunStatView::Describe(Smeltry::TypeBuilder<GunStatView>& t) {
    t.Field("prefix", &GunStatView::prefix);
    t.Field("suffix", &GunStatView::suffix);
    t.Field("statValueText", &GunStatView::statValueText);
}

void GunStatView::SetValue(float value) {
    // Without a precision, fmt writes the shortest digits that read back as the same float, so
    // 12.5 shows as 12.5 with no trailing zeros.
    SetValue(fmt::format("{}", value));
}

// Both overloads end here, so prefix and suffix surround numbers and ready-made text alike.
void GunStatView::SetValue(const std::string& value) {
    if (Smeltry::Text* text = statValueText.Get()) text->SetText(prefix + value + suffix);
}

void UpgradePreviewer::Describe(Smeltry::TypeBuilder<UpgradePreviewer>& t) {
    t.Field("damageUpgrade", &UpgradePreviewer::damageUpgrade);
    t.Field("criticalDamageUpgrade", &UpgradePreviewer::criticalDamageUpgrade);
    t.Field("magCapacityUpgrade", &UpgradePreviewer::magCapacityUpgrade);
    t.Field("totalAmmoUpgrade", &UpgradePreviewer::totalAmmoUpgrade);
    t.Field("normalUpgradeColor", &UpgradePreviewer::normalUpgradeColor);
    t.Field("finalUpgradeColor", &UpgradePreviewer::finalUpgradeColor);
}

// The capacity is stored on the Magazine component of the magazine prefab, not in the gun config.
// A missing prefab or component counts as 0 rounds.
int LoadoutGunFigures::MagazineCapacity(const Config::GunConfig& config) {
    const Smeltry::Trellin* prefab = config.MagazineConfig().MagazinePrefab().Get();
    const auto* magazine = prefab != nullptr ? prefab->GetComponent<Gameplay::Weapons::Magazine>() : nullptr;
    return magazine != nullptr ? magazine->Capacity() : 0;
}

// Compares critical damage, which is damage times percentage over 100, between two levels. From 40
// damage at 150 percent to 50 at 150 percent the values are 60 and 75, a gain of 15.
int LoadoutGunFigures::CriticalDamageGain(const Config::GunConfig& current, const Config::GunConfig& next) {
    const float gain = next.Stats().Damage() * next.Stats().CriticalDamagePercentage() / 100.0f -
                       current.Stats().CriticalDamagePercentage() / 100.0f * current.Stats().Damage();
    // The default rounding mode is to nearest with ties to even: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(gain));
}

// Both sides multiply capacity by one more than TotalMagazines. With 3 magazines on each side and
// a capacity rising from 10 to 12, that is 48 minus 40, a gain of 8.
int LoadoutGunFigures::TotalAmmoGain(const Config::GunConfig& current, const Config::GunConfig& next) {
    return MagazineCapacity(next) * (next.MagazineConfig().TotalMagazines() + 1) -
           MagazineCapacity(current) * (current.MagazineConfig().TotalMagazines() + 1);
}

// Writes a label only when its figure rises. A gain of zero or less leaves the old text standing,
// so HideUpgradeInfo must clear the labels between previews of different levels.
void UpgradePreviewer::ShowUpgradeInfo(const Config::GunConfig& current, const Config::GunConfig& next,
                                       bool isMaxLevel) {
    const Smeltry::Color color = isMaxLevel ? finalUpgradeColor : normalUpgradeColor;
    // The four labels are coloured whether or not they receive text below, so the colour is right
    // whichever gains turn out positive.
    for (const Smeltry::Ref<Smeltry::Text>* text :
         {&damageUpgrade, &criticalDamageUpgrade, &magCapacityUpgrade, &totalAmmoUpgrade}) {
        if (Smeltry::Text* shown = text->Get()) shown->SetColor(color);
    }
    const auto write = [](const Smeltry::Ref<Smeltry::Text>& text, const std::string& value) {
        if (Smeltry::Text* shown = text.Get()) shown->SetText(UPGRADE_TEXT_PREFIX + value);
    };
    // The gain is rounded before the test, so a rise of 0.4 becomes 0 and is not shown.
    if (const int gain = LoadoutGunFigures::CriticalDamageGain(current, next); gain > 0)
        write(criticalDamageUpgrade, std::to_string(gain));
    if (const float gain = next.Stats().Damage() - current.Stats().Damage(); gain > 0.0f)
        write(damageUpgrade, fmt::format("{}", gain));
    // A gun with unlimited ammunition has no total to compare, so its label is left alone.
    if (!current.MagazineConfig().InfiniteAmmo()) {
        if (const int gain = LoadoutGunFigures::TotalAmmoGain(current, next); gain > 0)
            write(totalAmmoUpgrade, std::to_string(gain));
    }
    if (const int gain =
            LoadoutGunFigures::MagazineCapacity(next) - LoadoutGunFigures::MagazineCapacity(current);
        gain > 0)
        write(magCapacityUpgrade, std::to_string(gain));
}

// Empties the texts but keeps the objects active, so the next preview only has to write them.
void UpgradePreviewer::HideUpgradeInfo() {
    for (const Smeltry::Ref<Smeltry::Text>* text :
         {&damageUpgrade, &criticalDamageUpgrade, &magCapacityUpgrade, &totalAmmoUpgrade}) {
        if (Smeltry::Text* shown = text->Get()) shown->SetText("");
    }
}

void LoadoutInfoPanel::Describe(Smeltry::TypeBuilder<LoadoutInfoPanel>& t) {
    t.Field("loadoutSelector", &LoadoutInfoPanel::loadoutSelector);
    t.Field("stars", &LoadoutInfoPanel::stars);
    t.Field("damageStatView", &LoadoutInfoPanel::damageStatView);
    t.Field("critDamageStatView", &LoadoutInfoPanel::critDamageStatView);
    t.Field("magInfoStatView", &LoadoutInfoPanel::magInfoStatView);
    t.Field("totalAmmoStatView", &LoadoutInfoPanel::totalAmmoStatView);
    t.Field("infoButton", &LoadoutInfoPanel::infoButton);
    t.Field("statsPanel", &LoadoutInfoPanel::statsPanel);
    t.Field("infoPanel", &LoadoutInfoPanel::infoPanel);
    t.Field("infoText", &LoadoutInfoPanel::infoText);
    t.Field("statsText", &LoadoutInfoPanel::statsText);
    t.Field("starsContainer", &LoadoutInfoPanel::starsContainer);
    t.Field("upgradePreviewer", &LoadoutInfoPanel::upgradePreviewer);
    t.Field("upgradeButton", &LoadoutInfoPanel::upgradeButton);
    t.Field("lockedUpgradeButton", &LoadoutInfoPanel::lockedUpgradeButton);
    t.Field("upgradeFill", &LoadoutInfoPanel::upgradeFill);
    t.Field("upgradeButtonTextsHolder", &LoadoutInfoPanel::upgradeButtonTextsHolder);
    t.Field("lockedUpgradeReason", &LoadoutInfoPanel::lockedUpgradeReason);
    t.Field("upgradeCostText", &LoadoutInfoPanel::upgradeCostText);
    t.Field("upgradeButtonCurrentTp", &LoadoutInfoPanel::upgradeButtonCurrentTp);
    t.Field("starColorOn", &LoadoutInfoPanel::starColorOn);
    t.Field("starColorOff", &LoadoutInfoPanel::starColorOff);
    t.Field("lastStarColorOn", &LoadoutInfoPanel::lastStarColorOn);
    t.Field("lastStarColorOff", &LoadoutInfoPanel::lastStarColorOff);
    t.Field("starUpgradeColor", &LoadoutInfoPanel::starUpgradeColor);
    t.Method("RefreshTranslations", &LoadoutInfoPanel::RefreshTranslations);
}

namespace {

// Accepts null, so callers can pass scene references that were not set.
void ShowObject(Smeltry::Trellin* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component.
template <class T>
void ShowComponent(const Smeltry::Ref<T>& component, bool shown) {
    if (T* held = component.Get()) held->GetTrellin()->SetActive(shown);
}

// Turns a failed lookup into null, which callers use as the sign that the gun has no such level.
Config::GunConfig* GunLevelConfig(const Config::GunInfo& info, int level) {
    Config::GunConfig* config = nullptr;
    return info.TryGetConfigForLevel(level, config) ? config : nullptr;
}

}  // namespace

// Connects the buttons to their handlers. References that are not set are skipped, so a panel
// without an upgrade button still gets its other connections.
void LoadoutInfoPanel::Awake() {
    if (Smeltry::Button* info = infoButton.Get()) info->onClick.Add(this, &LoadoutInfoPanel::SwitchPanel);
    if (LoadoutSelector* selector = loadoutSelector.Get())
        selector->OnClose.Add(this, &LoadoutInfoPanel::ResetPanels);
    if (Utils::HoldChargeButton* upgrade = upgradeButton.Get()) {
        upgrade->Init(upgradeFill.Get());
        upgrade->OnChargeCompleted.Add(this, &LoadoutInfoPanel::HandleUpgrade);
        upgrade->OnPointerEntered.Add(this, &LoadoutInfoPanel::ShowUpgradePreview);
        upgrade->OnPointerExited.Add(this, &LoadoutInfoPanel::HidePreview);
    }
    if (Utils::HoverButton* locked = lockedUpgradeButton.Get()) {
        // The locked button shows the same preview as the upgrade button, so the player can see
        // what a level would bring before being able to buy it.
        locked->OnPointerEntered.Add(this, &LoadoutInfoPanel::ShowUpgradePreview);
        locked->OnPointerExited.Add(this, &LoadoutInfoPanel::HidePreview);
        locked->onClick.Add(this, &LoadoutInfoPanel::HandleLockedButtonClicked);
    }
}

void LoadoutInfoPanel::OnDestroy() {
    if (Utils::HoldChargeButton* upgrade = upgradeButton.Get()) upgrade->CustomDestroy();
}

// The stats panel's state is read once before either panel changes, so the two end up opposite to
// each other. A missing stats panel counts as hidden.
void LoadoutInfoPanel::SwitchPanel() {
    const bool statsShown = statsPanel.Get() != nullptr && statsPanel->ActiveSelf();
    ShowObject(infoPanel.Get(), statsShown);
    ShowObject(statsPanel.Get(), !statsShown);
}

// Runs when the selector closes. A visible info panel is swapped for the stats panel, also after a
// perk was shown; if the stats are already up, nothing changes.
void LoadoutInfoPanel::ResetPanels() {
    if (infoPanel.Get() != nullptr && infoPanel->ActiveSelf()) SwitchPanel();
}

void LoadoutInfoPanel::HandleLockedButtonClicked() {
    Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT).Post(GetTrellin());
}

void LoadoutInfoPanel::SetLockedButtonShown(bool shown) {
    ShowComponent(lockedUpgradeButton, shown);
}

// Levels count from 0, so with a maximum of 5 the last level is 4. At level 3 the sum 3 + 2 equals
// 5, and that final step stays closed until the ex upgrades are unlocked. At any level, a missing
// config for the next one also closes it; a missing save counts as not unlocked.
bool LoadoutInfoPanel::IsNextLevelClosed(const Config::GunInfo& info, int level) const {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const bool exUpgrades = save != nullptr && save->Inventory().HasUnlockedExUpgrades();
    return (level + 2 == info.GunMaxLevel() && !exUpgrades) || GunLevelConfig(info, level + 1) == nullptr;
}

// Returns the gun's info, or null with the panel untouched when the item, save or content library
// is missing. Safe to repeat for the same gun, as HandleUpgrade and RefreshTranslations do.
const Config::GunInfo* LoadoutInfoPanel::UpdateGunStats(const std::shared_ptr<Save::GunInventoryItem>& item) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (item == nullptr || save == nullptr || library == nullptr) return nullptr;
    // Undoes what ActivatePerkPanel hides, since the selector can move from a perk to a gun. It
    // also brings the stats back to the front if the description was open.
    ShowObject(infoPanel.Get(), false);
    ShowComponent(infoButton, true);
    ShowObject(statsPanel.Get(), true);
    ShowObject(statsText.Get(), true);
    ShowObject(starsContainer.Get(), true);
    ShowComponent(upgradeButton, true);
    // Remembered for the hover preview, the upgrade and the translation refresh, which receive no
    // item of their own.
    currentGunInventoryItem = item;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(item->GunId());
    const int level = save->GunData().GetGunLevel(item->GunId());
    if (Smeltry::Text* text = infoText.Get())
        text->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + info.DescriptionLocalisationId()));
    // Without a config for the current level the stat views keep their previous values, while the
    // button and stars below are still updated.
    if (const Config::GunConfig* config = GunLevelConfig(info, level)) {
        const int capacity = LoadoutGunFigures::MagazineCapacity(*config);
        const Config::MagazineConfig& magazine = config->MagazineConfig();
        if (GunStatView* view = totalAmmoStatView.Get()) {
            if (magazine.InfiniteAmmo()) {
                // The infinity sign goes through the text overload, as there is no number to
                // format.
                view->SetValue(std::string("\u221E"));
            } else {
                // The extra magazines count only while the perk is equipped. A capacity of 10 with
                // 3 magazines and 2 extra shows 50 with the perk and 30 without it.
                const int extra = save->Loadout().HasPerkEquipped(Config::PerkType::ExtraMag)
                                      ? magazine.ExtraMagazines()
                                      : 0;
                view->SetValue(static_cast<float>(capacity * (magazine.TotalMagazines() + extra)));
            }
        }
        if (GunStatView* view = magInfoStatView.Get()) view->SetValue(static_cast<float>(capacity));
        if (GunStatView* view = damageStatView.Get()) view->SetValue(config->Stats().Damage());
        if (GunStatView* view = critDamageStatView.Get())
            view->SetValue(config->Stats().Damage() * config->Stats().CriticalDamagePercentage() / 100.0f);
    }
    // Cleared on every refresh and set again only in the affordable branch, so a closed or too
    // costly upgrade does not pulse.
    isPulsing = false;
    Utils::HoldChargeButton* upgrade = upgradeButton.Get();
    if (IsNextLevelClosed(info, level)) {
        ShowObject(upgradeButtonTextsHolder.Get(), false);
        SetLockedButtonShown(true);
        if (Smeltry::Text* reason = lockedUpgradeReason.Get())
            reason->SetText(Utils::LocalizationUtils::GetTranslation(MAX_LEVEL_REASON_LOCALIZATION_ID));
        // Stops the hold from charging, as there is no next level to buy. The stored price is not
        // updated in this branch.
        if (upgrade != nullptr) upgrade->SetPreventFill(true);
        if (Smeltry::Text* cost = upgradeCostText.Get()) cost->SetText("Max level");
    } else {
        ShowObject(upgradeButtonTextsHolder.Get(), true);
        // IsNextLevelClosed has just shown that this config exists, so it is used without a null
        // check. The price is kept because the preview and HandleUpgrade compare and charge this
        // same amount.
        currentUpgradePrice = GunLevelConfig(info, level + 1)->UpgradePrice();
        const Save::CurrencyWallet& wallet = save->Inventory().CurrencyWallet();
        if (Smeltry::Text* tp = upgradeButtonCurrentTp.Get())
            tp->SetText("(" + std::to_string(wallet.Amount()) + ")");
        if (Smeltry::Text* cost = upgradeCostText.Get()) cost->SetText(std::to_string(currentUpgradePrice));
        const bool affordable = wallet.CanAfford(currentUpgradePrice);
        if (affordable) {
            isPulsing = true;
            SetLockedButtonShown(false);
        } else {
            // Too little currency shares the locked button with the maximum level case, but the
            // price stays visible and the reason differs.
            SetLockedButtonShown(true);
            if (Smeltry::Text* reason = lockedUpgradeReason.Get())
                reason->SetText(
                    Utils::LocalizationUtils::GetTranslation(NOT_ENOUGH_TP_REASON_LOCALIZATION_ID));
        }
        // Set in both directions, because the previous gun may have left the button blocked or
        // free.
        if (upgrade != nullptr) upgrade->SetPreventFill(!affordable);
    }
    UpdateStarsForGunLevel(level, info.GunMaxLevel(), false);
    return &info;
}

// Switches the panel to a perk, which has no stats, stars or upgrade, so only the description
// remains. Returns null when the library is missing or does not supply a config; the panel is
// switched all the same, and the description text then stays as it was.
const Config::PerkConfig* LoadoutInfoPanel::ActivatePerkPanel(const Save::PerkInventoryItem& item) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    ShowComponent(infoButton, false);
    ShowObject(statsText.Get(), false);
    ShowObject(starsContainer.Get(), false);
    ShowComponent(upgradeButton, false);
    ShowObject(infoPanel.Get(), true);
    ShowObject(statsPanel.Get(), false);
    const Config::PerkConfig* config =
        library != nullptr ? library->PerkLibrary().GetPerkConfig(item.PerkType()) : nullptr;
    if (Smeltry::Text* text = infoText.Get(); text != nullptr && config != nullptr)
        text->SetText(
            Utils::LocalizationUtils::GetTranslation("Menus/" + config->PerkDescriptionLocalisationId()));
    return config;
}

// Stars up to and including gunLevel are lit, and stars from maxLevel on are hidden. At level 2 of
// 5, stars 0 to 2 are on, 3 is off, and 4 has the off colour reserved for the last star. A preview
// passes the level after the current one.
void LoadoutInfoPanel::UpdateStarsForGunLevel(int gunLevel, int maxLevel, bool isUpgradePreview) {
    for (std::size_t index = 0; index < stars.size(); ++index) {
        UpgradeStarColorChanger* star = stars[index].Get();
        if (star == nullptr) continue;
        const int i = static_cast<int>(index);
        const bool last = i + 1 == maxLevel;
        if (i > gunLevel) {
            // Overriding leaves the star's default colour alone, unlike SetColor in the branch
            // below.
            star->OverrideColor(last ? lastStarColorOff : starColorOff);
        } else {
            star->RevertToDefaultColor();
            star->SetColor(last ? lastStarColorOn : starColorOn);
        }
        // In a preview gunLevel is the level to be gained, so this one star gets the upgrade
        // colour on top of the lit one, or the last star's own colour if it is the final level.
        // The next call without a preview paints it back.
        if (i == gunLevel && isUpgradePreview) star->SetColor(last ? lastStarColorOn : starUpgradeColor);
        star->GetTrellin()->SetActive(i < maxLevel);
    }
}

// Shows what the next level would bring: its star, the stat gains and the colour of the price. It
// only changes the display and can run whether or not the player can pay.
void LoadoutInfoPanel::ShowUpgradePreview() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (currentGunInventoryItem == nullptr || save == nullptr || library == nullptr) return;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(currentGunInventoryItem->GunId());
    const int level = save->GunData().GetGunLevel(currentGunInventoryItem->GunId());
    // Mirrors the ex upgrade rule of IsNextLevelClosed. At level 3 of 5 without the unlock, no
    // star or gain is previewed.
    if (level + 2 == info.GunMaxLevel() && !save->Inventory().HasUnlockedExUpgrades()) return;
    UpdateStarsForGunLevel(level + 1, info.GunMaxLevel(), true);
    const Config::GunConfig* current = GunLevelConfig(info, level);
    const Config::GunConfig* next = GunLevelConfig(info, level + 1);
    // At the last level there is no next config, so the gains are left out.
    if (next != nullptr && current != nullptr) {
        // True when the next level is the last: at level 3 of 5, 3 + 1 reaches 5 - 1, so the gains
        // use the final colour.
        if (UpgradePreviewer* previewer = upgradePreviewer.Get())
            previewer->ShowUpgradeInfo(*current, *next, level + 1 >= info.GunMaxLevel() - 1);
    }
    if (Smeltry::Text* cost = upgradeCostText.Get()) {
        // Uses the price stored by the last UpdateGunStats. Red marks a price the wallet cannot
        // cover.
        if (save->Inventory().CurrencyWallet().CanAfford(currentUpgradePrice))
            cost->SetColor(level + 2 == info.GunMaxLevel() ? lastStarColorOn : starUpgradeColor);
        else
            cost->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    }
}

// Takes back each part of the preview: gain texts, stars and price colour. The stars are redrawn
// from the saved level, so it is also correct after an upgrade or when no preview was showing.
void LoadoutInfoPanel::HidePreview() {
    if (UpgradePreviewer* previewer = upgradePreviewer.Get()) previewer->HideUpgradeInfo();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (currentGunInventoryItem != nullptr && save != nullptr && library != nullptr) {
        const Config::GunInfo& info = library->GunLibrary().GetGunInfo(currentGunInventoryItem->GunId());
        UpdateStarsForGunLevel(save->GunData().GetGunLevel(currentGunInventoryItem->GunId()),
                               info.GunMaxLevel(), false);
    }
    if (Smeltry::Text* cost = upgradeCostText.Get()) cost->SetColor(starColorOn);
}

void LoadoutInfoPanel::HandleUpgrade() {
    // Clears the old gains first. The next level may raise fewer figures, and a label that gains
    // nothing would otherwise keep its old number.
    HidePreview();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (currentGunInventoryItem != nullptr && save != nullptr && library != nullptr) {
        Save::CurrencyWallet& wallet = save->Inventory().CurrencyWallet();
        // The level must rise before the price is taken: a refused upgrade costs nothing.
        if (wallet.CanAfford(currentUpgradePrice) &&
            save->GunData().TryUpgradeGun(currentGunInventoryItem->GunId(),
                                          Save::SaveContent::From(*library))) {
            // Price and level are both changed before the save is written, so the two are stored
            // together.
            wallet.Adjust(-currentUpgradePrice);
            save->Save();
            // Loads the price and button state of the new level, which the preview below and the
            // next charge rely on.
            UpdateGunStats(currentGunInventoryItem);
        }
    }
    // The pointer is normally still on the button when a charge completes and no new enter event
    // comes, so the preview for the following level is shown from here. It also restores the
    // preview when the upgrade was refused.
    ShowUpgradePreview();
}

// Rebuilds the whole gun view, because its texts are translated inside UpdateGunStats. This also
// returns an open description to the stats panel. Before a gun has been shown there is nothing to
// refresh.
void LoadoutInfoPanel::RefreshTranslations() {
    if (currentGunInventoryItem != nullptr) UpdateGunStats(currentGunInventoryItem);
}

}  // namespace Grimhollow::Hub
