/*
 * Draws the shop's upgrade offers from the stage's pools, sells them and allows a paid reroll. A
 * press starts at the offer button, which applies the gain to the run, and goes on to the
 * selector, which passes the bought config to its listeners and rechecks which perks can still be
 * taken. Upgrade prices are not deducted here: the buttons hold an affordability flag that is
 * refreshed when balances are sent in. A reroll takes its TP from the run at once and then draws
 * new offers. Balances have to be sent after each draw, which OnOptionsPopulated announces.
 */
#include "arcade/arcade_shop_upgrade_offers.h"

#include <memory>
#include <string>

#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_sounds.h"
#include "core/config/content_library.h"
#include "core/config/gun_config.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/config/perk_config.h"
#include "core/save/current_session_data.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/object/debug.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Arcade {

using Config::ArcadeCurrency;
using Config::ArcadeUpgradeConfig;

namespace {

std::shared_ptr<Save::ArcadeModeSessionData> UpgradeRun() {
    return Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
}

// The gun has to be in the inventory before FindGun can hand back the item to equip. Its level is
// set ahead of the slot check, so a level bought for the gun already in hand still counts.
void EquipBoughtGun(const Config::GunConfig& gun, Save::ArcadeModeSessionData& run) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gun.GunId());
    run.Inventory().AddItem(std::make_shared<Save::GunInventoryItem>(gun.GunId()));
    (void)run.GunData().TrySetGunLevel(gun.GunId(), gun.GunLevel(), Save::SaveContent::From(*library));
    const std::shared_ptr<Save::InventoryItem> item = run.Inventory().FindGun(gun.GunId());
    std::shared_ptr<Save::LoadoutSlot> slot;
    switch (info.RequiredSlotType()) {
        case Hub::UI::Loadout::SlotType::PrimaryGunSlot:
            slot = run.Loadout().PrimaryWeaponSlot();
            break;
        case Hub::UI::Loadout::SlotType::SecondaryGunSlot:
            slot = run.Loadout().SecondaryWeaponSlot();
            break;
        default:
            throw Smeltry::InvalidOperationException("Invalid slot type for gun: " + info.DisplayName());
    }
    // The gun already in hand keeps its skin when only its level was bought.
    if (slot == nullptr || item == nullptr || !slot->CanEquip(item)) return;
    slot->Equip(item);
    Save::GunDataEntry* entry = run.GunData().TryGetGunDataEntry(gun.GunId());
    const Config::GunSkinsConfig* skins = info.Skins().Get();
    // The list's size serves as an exclusive upper bound, so four skins give an index from 0 to 3,
    // and the empty test keeps the range from having nothing in it.
    if (entry != nullptr && skins != nullptr && !skins->AllSkins().empty())
        entry->SetGunSkinIndex(Smeltry::Random::Range(0, static_cast<int>(skins->AllSkins().size())));
}

// A null slot does not count as free; one existing slot without an item is enough.
bool PerkSlotFree(Save::ArcadeModeSessionData& run) {
    for (const auto& slot : run.Loadout().ArcadePerkSlots())
        if (slot != nullptr && slot->CurrentItem() == nullptr) return true;
    return false;
}

}  // namespace

void ArcadeModeShopUpgradeButton::Describe(Smeltry::TypeBuilder<ArcadeModeShopUpgradeButton>& t) {
    t.Field("button", &ArcadeModeShopUpgradeButton::button);
    t.Field("upgradePrice", &ArcadeModeShopUpgradeButton::upgradePrice);
    t.Field("upgradeName", &ArcadeModeShopUpgradeButton::upgradeName);
    t.Field("upgradeDescription", &ArcadeModeShopUpgradeButton::upgradeDescription);
    t.Field("disabledOutlineHoverColor", &ArcadeModeShopUpgradeButton::disabledOutlineHoverColor);
    t.Field("enabledOutlineHoverColor", &ArcadeModeShopUpgradeButton::enabledOutlineHoverColor);
    t.Field("upgradeImage", &ArcadeModeShopUpgradeButton::upgradeImage);
    t.Field("starsParent", &ArcadeModeShopUpgradeButton::starsParent);
    t.Field("stars", &ArcadeModeShopUpgradeButton::stars);
    t.Field("maxLevelStarColor", &ArcadeModeShopUpgradeButton::maxLevelStarColor);
    t.Field("defaultStarColor", &ArcadeModeShopUpgradeButton::defaultStarColor);
    t.Field("currencySpriteRenderer", &ArcadeModeShopUpgradeButton::currencySpriteRenderer);
    t.Field("tpSprite", &ArcadeModeShopUpgradeButton::tpSprite);
    t.Field("medPackSprite", &ArcadeModeShopUpgradeButton::medPackSprite);
}

void ArcadeModeShopUpgradeButton::Awake() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Add(this, &ArcadeModeShopUpgradeButton::HandleClick);
}

void ArcadeModeShopUpgradeButton::OnDestroy() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Remove(this, &ArcadeModeShopUpgradeButton::HandleClick);
}

// Also refills a button after a reroll, so a button whose offer was bought can sell its new one.
// Priced offers keep the old isAffordable until the balances arrive after the draw; free offers
// have it set here.
void ArcadeModeShopUpgradeButton::Init(const ArcadeUpgradeConfig& config) {
    current = config;
    isPurchased = false;
    // Switched on first because the perk branch below may switch it off again for a perk the run
    // already has.
    if (Smeltry::Button* b = button.Get()) b->SetInteractable(true);
    switch (config.Currency()) {
        case ArcadeCurrency::TP:
        case ArcadeCurrency::Lives:
            shownCurrencySprite = config.Currency() == ArcadeCurrency::TP ? tpSprite : medPackSprite;
            if (Smeltry::Image* image = currencySpriteRenderer.Get()) image->GetTrellin()->SetActive(true);
            if (Smeltry::Text* price = upgradePrice.Get())
                price->SetText(COST_PREFIX + std::to_string(config.Cost()));
            break;
        case ArcadeCurrency::Free:
            shownCurrencySprite = {};
            if (Smeltry::Image* image = currencySpriteRenderer.Get()) image->GetTrellin()->SetActive(false);
            if (Smeltry::Text* price = upgradePrice.Get()) price->SetText(FREE_TEXT);
            // The selector's balance handlers pass over free offers, so the flag has to be set
            // here. Otherwise a free offer in a button that last held an unaffordable one would
            // hover in the disabled colour.
            isAffordable = true;
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("currency");
    }
    std::string name;
    std::string description;
    Config::AbstractItemConfig* item = config.Upgrade();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    shownUpgradeIcon = {};
    const auto* gun = dynamic_cast<const Config::GunConfig*>(item);
    // Called for every kind of offer, since a null gun is what hides the stars of an earlier gun
    // offer.
    ShowGunStars(gun);
    bool menuTerm = gun != nullptr;
    if (gun != nullptr) {
        if (library != nullptr) {
            name = library->GunLibrary().GetGunInfo(gun->GunId()).DisplayName();
            (void)library->IconLibrary().TryGetArcadeGunIcon(gun->GunId(), shownUpgradeIcon);
        }
    } else if (const auto* perk = dynamic_cast<const Config::PerkConfig*>(item)) {
        if (library != nullptr)
            (void)library->IconLibrary().TryGetPerkIcon(perk->PerkType(), shownUpgradeIcon);
        name = perk->DisplayName();
        menuTerm = true;
        description = perk->PerkBriefDescription();
        const std::shared_ptr<Save::ArcadeModeSessionData> run = UpgradeRun();
        if (run != nullptr && run->Loadout().HasPerkEquipped(perk->PerkType()))
            if (Smeltry::Button* b = button.Get()) b->SetInteractable(false);
    } else if (const auto* medPacks = dynamic_cast<const Config::MedPackUpgradeConfig*>(item)) {
        name = medPacks->UpgradeTitle();
        shownUpgradeIcon = medPacks->UpgradeIcon();
    } else if (const auto* time = dynamic_cast<const Config::TimeUpgradeConfig*>(item)) {
        name = time->UpgradeTitle();
        shownUpgradeIcon = time->UpgradeIcon();
    }
    // A gun's and a perk's names are terms of the menus, as the loadout shows them.
    if (Smeltry::Text* text = upgradeName.Get())
        text->SetText(Utils::LocalizationUtils::GetTranslation(menuTerm ? "Menus/" + name : name));
    if (Smeltry::Text* text = upgradeDescription.Get()) {
        text->GetTrellin()->SetActive(!description.empty());
        text->SetText(description.empty() ? "" : Utils::LocalizationUtils::GetTranslation(description));
    }
}

// Gun levels count from zero, so level 1 lights stars 0 and 1. The star at index GunMaxLevel minus
// one gets the maximum colour; without a library the index is -1 and matches none.
void ArcadeModeShopUpgradeButton::ShowGunStars(const Config::GunConfig* gun) {
    if (Smeltry::Trellin* parent = starsParent.Get()) parent->SetActive(gun != nullptr);
    if (gun == nullptr) return;
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const int highest =
        library != nullptr ? library->GunLibrary().GetGunInfo(gun->GunId()).GunMaxLevel() - 1 : -1;
    for (std::size_t k = 0; k < stars.size(); ++k) {
        Smeltry::Image* star = stars[k].Get();
        if (star == nullptr) continue;
        const int index = static_cast<int>(k);
        star->GetTrellin()->SetActive(gun->GunLevel() >= index);
        star->SetColor(index == highest ? maxLevelStarColor : defaultStarColor);
    }
}

// A button with no offer, a bought one or one marked unavailable is refused before the price is
// looked at. A free offer then passes whatever isAffordable says.
bool ArcadeModeShopUpgradeButton::CanPurchase() const {
    if (!current || isPurchased || !isAvailable) return false;
    return current->Currency() == ArcadeCurrency::Free || isAffordable;
}

// The run changes before the event goes out because the selector then reads the run's loadout to
// see which perks can still be sold. isPurchased is set ahead of both, so a further press is
// refused. The price is not taken here; that is left to whoever listens to the selector's
// OnSelectedUpgradeChanged.
void ArcadeModeShopUpgradeButton::HandleClick() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run = UpgradeRun();
    if (!CanPurchase() || run == nullptr) {
        Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_REJECT, GetTrellin());
        return;
    }
    if (Smeltry::Button* b = button.Get()) b->SetInteractable(false);
    isPurchased = true;
    ImplementUpgrade(*current, *run);
    OnUpgradeChosen.Invoke(this);
}

// Books only the gain, not the price. ArcadeShopPlayerStatus repeats the gain on its own figures
// and displays, so a new kind of upgrade needs a branch in both places.
void ArcadeModeShopUpgradeButton::ImplementUpgrade(const ArcadeUpgradeConfig& upgrade,
                                                   Save::ArcadeModeSessionData& run) {
    Config::AbstractItemConfig* item = upgrade.Upgrade();
    if (const auto* gun = dynamic_cast<const Config::GunConfig*>(item)) {
        EquipBoughtGun(*gun, run);
    } else if (const auto* perk = dynamic_cast<const Config::PerkConfig*>(item)) {
        // The test keeps a perk the run already has from being equipped a second time.
        if (!run.Loadout().HasPerkEquipped(perk->PerkType())) run.EquipArcadePerk(perk->PerkType());
    } else if (const auto* medPacks = dynamic_cast<const Config::MedPackUpgradeConfig*>(item)) {
        run.SetMedPacks(run.MedPacks() + medPacks->ExtraMedPacks());
    } else if (const auto* time = dynamic_cast<const Config::TimeUpgradeConfig*>(item)) {
        run.AddToRemainingTime(time->ExtraTime());
    }
}

// Affects only the flag and the hover colour. The button stays pressable, and it is CanPurchase
// that turns an unaffordable press into the reject sound.
void ArcadeModeShopUpgradeButton::SetIsAffordable(bool affordable) {
    isAffordable = affordable;
    UpdateVisual();
}

void ArcadeModeShopUpgradeButton::SetAvailable(bool available) {
    isAvailable = available;
    UpdateVisual();
}

// The colour block is a copy, so it has to be set back for the change to reach the button. The
// enabled colour needs both flags: an affordable perk with no free slot still hovers as disabled.
void ArcadeModeShopUpgradeButton::UpdateVisual() {
    Smeltry::Button* b = button.Get();
    if (b == nullptr) return;
    Smeltry::ColorBlock colors = b->colors();
    colors.highlightedColor =
        isAvailable && isAffordable ? enabledOutlineHoverColor : disabledOutlineHoverColor;
    b->SetColors(colors);
}

void ArcadeShopRerollButton::Describe(Smeltry::TypeBuilder<ArcadeShopRerollButton>& t) {
    t.Field("button", &ArcadeShopRerollButton::button);
    t.Field("cost", &ArcadeShopRerollButton::cost);
}

void ArcadeShopRerollButton::Awake() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Add(this, &ArcadeShopRerollButton::Reroll);
}

void ArcadeShopRerollButton::OnDestroy() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Remove(this, &ArcadeShopRerollButton::Reroll);
}

// The price grows with the stage: stage index 0 costs 1 TP and index 3 costs 4. With no run it is
// 1.
void ArcadeShopRerollButton::Start() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run = UpgradeRun();
    costValue = (run != nullptr ? run->StageIndex() : 0) + 1;
    if (Smeltry::Text* text = cost.Get()) text->SetText(COST_PREFIX + std::to_string(costValue));
}

void ArcadeShopRerollButton::HandleTpAmountChanged(int tpAmount) {
    isAffordable = tpAmount >= costValue;
}

// The two TP tests look at different totals. isAffordable follows the balance sent by the panel,
// which already carries a chosen mission's cost, while CurrentTotalTp is what the run holds. With
// 5 in the run, a mission costing 3 and a reroll price of 3, the panel's 2 refuses the reroll.
void ArcadeShopRerollButton::Reroll() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run = UpgradeRun();
    if (!isAffordable || isConsumed || run == nullptr || run->CurrentTotalTp() < costValue) {
        Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_REJECT, GetTrellin());
        return;
    }
    (void)run->TryRemoveTpFromTotal(costValue);
    // Set before the listeners run, so the button already counts as spent while they draw new
    // offers.
    isConsumed = true;
    OnReroll.Invoke();
}

void ArcadeModeShopUpgradeSelector::Describe(Smeltry::TypeBuilder<ArcadeModeShopUpgradeSelector>& t) {
    t.Field("layoutGroupTransform", &ArcadeModeShopUpgradeSelector::layoutGroupTransform);
    t.Field("upgradeButtonPrefab", &ArcadeModeShopUpgradeSelector::upgradeButtonPrefab);
    t.Field("rerollButton", &ArcadeModeShopUpgradeSelector::rerollButton);
    t.Field("rerollEvent", &ArcadeModeShopUpgradeSelector::rerollEvent);
    t.Method("SelectRandomFreeChoice", &ArcadeModeShopUpgradeSelector::SelectRandomFreeChoice);
}

// Makes one button per pool and keeps them in pool order, since PopulateLevelShopFromPools pairs
// button i with pool i. Without a stage no button is made and nothing is drawn.
void ArcadeModeShopUpgradeSelector::Start() {
    if (ArcadeShopRerollButton* reroll = rerollButton.Get())
        reroll->OnReroll.Add(this, &ArcadeModeShopUpgradeSelector::HandleReroll);
    const Config::ArcadeStageConfig* stage = CurrentArcadeStage();
    if (stage == nullptr) return;
    for (std::size_t i = 0; i < stage->ArcadeUpgradePoolChoices().size(); ++i) {
        Smeltry::Trellin* made = Smeltry::Instantiate(upgradeButtonPrefab.Get(), layoutGroupTransform.Get());
        auto* button = made != nullptr ? made->GetComponent<ArcadeModeShopUpgradeButton>() : nullptr;
        // A template without the offer component ends the setup: the method returns before the
        // draw, so no offer is filled in.
        if (button == nullptr) {
            Smeltry::Debug::LogError("The arcade shop's upgrade offer template has no offer button", this);
            return;
        }
        made->SetName("UpgradeOffer" + std::to_string(i + 1));
        button->OnUpgradeChosen.Add(this, &ArcadeModeShopUpgradeSelector::HandleUpgradeChosen);
        upgradeButtons.emplace_back(button);
    }
    if (Smeltry::Transform* row = layoutGroupTransform.Get())
        if (auto* layout = row->GetTrellin()->GetComponent<Smeltry::VerticalLayoutGroup>())
            layout->RebuildLayout();
    PopulateLevelShopFromPools();
}

void ArcadeModeShopUpgradeSelector::OnDestroy() {
    for (const auto& ref : upgradeButtons)
        if (ArcadeModeShopUpgradeButton* button = ref.Get())
            button->OnUpgradeChosen.Remove(this, &ArcadeModeShopUpgradeSelector::HandleUpgradeChosen);
    if (ArcadeShopRerollButton* reroll = rerollButton.Get())
        reroll->OnReroll.Remove(this, &ArcadeModeShopUpgradeSelector::HandleReroll);
}

// Avoids repeats within one draw by taking the configs picked for earlier buttons out of each
// pool. The record is cleared at the start, so a reroll may bring back an offer from the last
// draw.
void ArcadeModeShopUpgradeSelector::PopulateLevelShopFromPools() {
    const Config::ArcadeStageConfig* stage = CurrentArcadeStage();
    if (stage == nullptr) return;
    previousUpgradeConfigs.clear();
    const auto& pools = stage->ArcadeUpgradePoolChoices();
    for (std::size_t i = 0; i < upgradeButtons.size() && i < pools.size(); ++i) {
        Config::ArcadeUpgradeChoice* pool = pools[i].Get();
        ArcadeModeShopUpgradeButton* button = upgradeButtons[i].Get();
        if (pool == nullptr || button == nullptr) continue;
        pool->Init();
        // Has to stand between Init and the draw; removed any later, an earlier button's offer
        // could be picked again.
        pool->RemoveUnwantedConfigsFromPool(previousUpgradeConfigs);
        const ArcadeUpgradeConfig pick = pool->GetRandomConfigFromPool();
        previousUpgradeConfigs.push_back(pick);
        button->Init(pick);
    }
    // Availability is settled before OnOptionsPopulated, whose listener sends the balances that
    // settle affordability. SetAvailable also refreshes the hover colour of free offers, which the
    // balance handlers do not touch.
    DisableUnwantedUpgradeButtons();
    OnOptionsPopulated.Invoke();
}

// Only perk offers can become unavailable, either because the run already has the perk or because
// no arcade perk slot is free. Other offers are set to available, and so is a perk offer when
// there is no run, where HandleClick refuses the press.
void ArcadeModeShopUpgradeSelector::DisableUnwantedUpgradeButtons() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run = UpgradeRun();
    for (const auto& ref : upgradeButtons) {
        ArcadeModeShopUpgradeButton* button = ref.Get();
        const ArcadeUpgradeConfig* offer = button != nullptr ? button->CurrentUpgrade() : nullptr;
        if (offer == nullptr) continue;
        bool available = true;
        if (const auto* perk = dynamic_cast<const Config::PerkConfig*>(offer->Upgrade());
            perk != nullptr && run)
            available = !run->Loadout().HasPerkEquipped(perk->PerkType()) && PerkSlotFree(*run);
        button->SetAvailable(available);
    }
}

// The event is posted on the reroll button before that button is switched off. Offers already
// bought are replaced too, since the button's Init clears isPurchased.
void ArcadeModeShopUpgradeSelector::HandleReroll() {
    if (ArcadeShopRerollButton* reroll = rerollButton.Get()) {
        rerollEvent.Post(reroll->GetTrellin());
        reroll->GetTrellin()->SetActive(false);
    }
    PopulateLevelShopFromPools();
}

// The recheck matters after a perk purchase: if it took the last free slot, the remaining perk
// offers turn unavailable.
void ArcadeModeShopUpgradeSelector::HandleUpgradeChosen(ArcadeModeShopUpgradeButton* button) {
    OnSelectedUpgradeChanged.Invoke(button != nullptr ? button->CurrentUpgrade() : nullptr);
    DisableUnwantedUpgradeButtons();
}

// Judges only offers paid in med packs, so the flags of TP and free offers stay as they are. A
// balance equal to the price is enough: 2 med packs pay for an offer costing 2.
void ArcadeModeShopUpgradeSelector::HandleMedPacksAmountChanged(int currentLivesAmount) {
    for (const auto& ref : upgradeButtons) {
        ArcadeModeShopUpgradeButton* button = ref.Get();
        const ArcadeUpgradeConfig* offer = button != nullptr ? button->CurrentUpgrade() : nullptr;
        if (offer != nullptr && offer->Currency() == ArcadeCurrency::Lives)
            button->SetIsAffordable(currentLivesAmount >= offer->Cost());
    }
}

// The TP counterpart of HandleMedPacksAmountChanged; a change in one balance must not overwrite a
// flag that was set from the other.
void ArcadeModeShopUpgradeSelector::HandleTpAmountChanged(int currentTpAmount) {
    for (const auto& ref : upgradeButtons) {
        ArcadeModeShopUpgradeButton* button = ref.Get();
        const ArcadeUpgradeConfig* offer = button != nullptr ? button->CurrentUpgrade() : nullptr;
        if (offer != nullptr && offer->Currency() == ArcadeCurrency::TP)
            button->SetIsAffordable(currentTpAmount >= offer->Cost());
    }
}

// Picks a free offer at random or, failing that, the first priced one in button order that can be
// bought. The error is logged whenever no free offer is left, even if a priced one is then taken;
// with neither, nothing is bought.
void ArcadeModeShopUpgradeSelector::SelectRandomFreeChoice() {
    std::vector<ArcadeModeShopUpgradeButton*> free;
    ArcadeModeShopUpgradeButton* affordable = nullptr;
    for (const auto& ref : upgradeButtons) {
        ArcadeModeShopUpgradeButton* button = ref.Get();
        if (button == nullptr || !button->CanPurchase()) continue;
        if (button->CurrentUpgrade()->Currency() == ArcadeCurrency::Free)
            free.push_back(button);
        else if (affordable == nullptr)
            affordable = button;
    }
    ArcadeModeShopUpgradeButton* choice = nullptr;
    if (!free.empty()) {
        choice = free[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(free.size())))];
    } else {
        Smeltry::Debug::LogError(kNoFreeUpgradeMessage, this);
        choice = affordable;
    }
    // Bought as a press buys it: applied to the run and priced on the panel, never one without the other.
    if (choice != nullptr) choice->HandleClick();
}

}  // namespace Grimhollow::Arcade
