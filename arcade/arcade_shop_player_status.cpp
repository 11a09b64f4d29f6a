/*
 * Shows what the player will leave the arcade shop with and holds the provisional balances that
 * upgrade offers are priced against. Init reads the run; after that the panel moves its own
 * adjusted figures as missions are chosen, upgrades bought and offers rerolled. Med packs and TP
 * change through setters that pass the new balance on to the selectors. The display elements
 * compare what they show with what Init gave them, so Init has to come before the change calls.
 * ApplyCostChanges then writes TP and med packs back to the run as totals.
 */
#include "arcade/arcade_shop_player_status.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_sounds.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/save/current_session_data.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/formatting.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"

namespace Grimhollow::Arcade {

using Config::ArcadeCurrency;

namespace {

// Time and bonus count as unchanged within a hundredth.
constexpr float kPanelTolerance = 0.01f;

}  // namespace

void ArcadeNumberDisplayElement::Describe(Smeltry::TypeBuilder<ArcadeNumberDisplayElement>& t) {
    t.Field("kind", &ArcadeNumberDisplayElement::kind);
    t.Field("valueText", &ArcadeNumberDisplayElement::valueText);
    t.Field("differenceText", &ArcadeNumberDisplayElement::differenceText);
    t.Field("positiveColor", &ArcadeNumberDisplayElement::positiveColor);
    t.Field("negativeColor", &ArcadeNumberDisplayElement::negativeColor);
    t.Field("changedValueColor", &ArcadeNumberDisplayElement::changedValueColor);
}

// Has to run before ChangeValue first recolours the text, or the changed colour would be taken for
// the default. With no text, defaultColor stays white.
void ArcadeNumberDisplayElement::Awake() {
    if (Smeltry::Text* text = valueText.Get()) defaultColor = text->color();
}

// A count is cut to a whole number toward zero, so 3.9 reads as 3. Currency leaves the switch by
// break and shares the final return with a kind outside the enum.
std::string ArcadeNumberDisplayElement::ValueText(float value) const {
    switch (kind) {
        case ArcadeNumberKind::Time:
            return Utils::TimeFormatTool::FormatTime(value);
        case ArcadeNumberKind::Bonus:
            return Smeltry::Formatting::RoundTrip(value) + PERCENTAGE_SUFFIX;
        case ArcadeNumberKind::Currency:
            break;
    }
    return std::to_string(static_cast<int>(value));
}

void ArcadeNumberDisplayElement::Init(float value) {
    start = value;
    current = value;
    if (Smeltry::Text* text = valueText.Get()) {
        text->SetText(ValueText(value));
        text->SetColor(defaultColor);
    }
    if (Smeltry::Text* text = differenceText.Get()) text->SetText("");
}

// The difference is measured against the last value, while the colour depends on the opening one.
// With a start of 10, a move to 7 shows -3 and the value in the changed colour; a move back to 10
// shows +3 and the value in the default colour.
void ArcadeNumberDisplayElement::ChangeValue(float value) {
    const float difference = value - current;
    current = value;
    const bool exact = kind == ArcadeNumberKind::Currency;
    // Counts come from ints and are compared exactly. Time and bonus are sums of floats, and
    // adding and then subtracting the same amount may not land on the same bits, so 90.004 against
    // a start of 90 still counts as unchanged.
    const bool atStart = exact ? value == start : std::fabs(value - start) <= kPanelTolerance;
    if (Smeltry::Text* text = valueText.Get()) {
        text->SetText(ValueText(value));
        text->SetColor(atStart ? defaultColor : changedValueColor);
    }
    // The countdown and the bonus are heard moving; the purses are not.
    const bool sounded = kind != ArcadeNumberKind::Currency;
    if (sounded && difference > 0.0f)
        Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_ARCADE_TIME_POSITIVE, GetTrellin());
    else if (sounded && difference < 0.0f)
        Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_ARCADE_TIME_NEGATIVE, GetTrellin());
    Smeltry::Text* text = differenceText.Get();
    if (text == nullptr) return;
    // A zero difference leaves this text as it was. That matters because DisplayCurrentCurrency
    // refreshes both purses after a purchase: a med pack bought for TP shows +1 on the first call,
    // and the second call with the same count keeps that +1 in view.
    if (difference > 0.0f) {
        text->SetText(POSITIVE_DIFFERENCE_PREFIX + ValueText(difference));
        text->SetColor(positiveColor);
    } else if (difference < 0.0f) {
        // A bonus drop keeps its own minus sign; the others show the size after the prefix.
        text->SetText(kind == ArcadeNumberKind::Bonus ? ValueText(difference)
                                                      : NEGATIVE_DIFFERENCE_PREFIX + ValueText(-difference));
        text->SetColor(negativeColor);
    }
}

namespace {

// Gives null for a missing config or library, so callers must test the result. The pointer refers
// to the library's own record and is not the caller's to delete.
const Config::GunInfo* ShopGunInfo(const Config::GunConfig* config) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (config == nullptr || library == nullptr) return nullptr;
    return &library->GunLibrary().GetGunInfo(config->GunId());
}

}  // namespace

void ArcadeGunDisplayElement::Describe(Smeltry::TypeBuilder<ArcadeGunDisplayElement>& t) {
    t.Field("backgroundImage", &ArcadeGunDisplayElement::backgroundImage);
    t.Field("gunLevelStars", &ArcadeGunDisplayElement::gunLevelStars);
    t.Field("gunName", &ArcadeGunDisplayElement::gunName);
    t.Field("gunIconImage", &ArcadeGunDisplayElement::gunIconImage);
    t.Field("maxLevelStarColor", &ArcadeGunDisplayElement::maxLevelStarColor);
    t.Field("defaultStarColor", &ArcadeGunDisplayElement::defaultStarColor);
}

// The opening gun is stored first because SetGunVisual compares with it and falls back to it; in
// this order the background comes out hidden.
void ArcadeGunDisplayElement::Init(Config::GunConfig* config) {
    startGunConfig = Smeltry::Ref<Config::GunConfig>(config);
    SetGunVisual(config);
}

void ArcadeGunDisplayElement::SetGunVisual(Config::GunConfig* config) {
    Config::GunConfig* shown = config != nullptr ? config : startGunConfig.Get();
    const Config::GunInfo* info = ShopGunInfo(shown);
    // Levels count from zero: level 2 lights stars 0, 1 and 2, and -1 lights none. With a maximum
    // level of 5, highest is 4 and that star gets the special colour; without gun info, -1 matches
    // no star.
    const int level = shown != nullptr ? shown->GunLevel() : -1;
    const int highest = info != nullptr ? info->GunMaxLevel() - 1 : -1;
    for (std::size_t k = 0; k < gunLevelStars.size(); ++k) {
        Smeltry::Image* star = gunLevelStars[k].Get();
        if (star == nullptr) continue;
        const int index = static_cast<int>(k);
        star->GetTrellin()->SetActive(level >= index);
        star->SetColor(index == highest ? maxLevelStarColor : defaultStarColor);
    }
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Config::SpriteReference icon;
    if (shown != nullptr && library != nullptr &&
        library->IconLibrary().TryGetArcadeGunIcon(shown->GunId(), icon))
        shownIcon = icon;
    if (Smeltry::Text* name = gunName.Get()) name->SetText(info != nullptr ? info->DisplayName() : "");
    // Compares config objects and not gun ids, so another level of the opening gun, having a
    // config of its own, counts as a change. A null argument has already become the opening gun
    // and hides the background.
    if (Smeltry::Trellin* background = backgroundImage.Get())
        background->SetActive(shown != startGunConfig.Get());
}

void ArcadePerkDisplayElement::Describe(Smeltry::TypeBuilder<ArcadePerkDisplayElement>& t) {
    t.Field("perkImage", &ArcadePerkDisplayElement::perkImage);
    t.Field("perkName", &ArcadePerkDisplayElement::perkName);
    t.Field("backgroundImage", &ArcadePerkDisplayElement::backgroundImage);
    t.Method("ResetVisual", &ArcadePerkDisplayElement::ResetVisual);
}

void ArcadePerkDisplayElement::Init(Config::PerkConfig* config) {
    startPerkConfig = Smeltry::Ref<Config::PerkConfig>(config);
    SetPerkConfig(config);
}

// Unlike in SetGunVisual, null here means no perk: the image is hidden, the name emptied, and
// SetUpgradeEquipped may fill the slot. Going back to the opening perk is left to ResetVisual.
void ArcadePerkDisplayElement::SetPerkConfig(Config::PerkConfig* config) {
    currentPerkConfig = Smeltry::Ref<Config::PerkConfig>(config);
    if (Smeltry::Trellin* background = backgroundImage.Get())
        background->SetActive(config != startPerkConfig.Get());
    if (Smeltry::Image* image = perkImage.Get()) image->GetTrellin()->SetActive(config != nullptr);
    shownIcon = {};
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Config::SpriteReference icon;
    if (config != nullptr && library != nullptr &&
        library->IconLibrary().TryGetPerkIcon(config->PerkType(), icon))
        shownIcon = icon;
    if (Smeltry::Text* name = perkName.Get())
        name->SetText(config != nullptr
                          ? Utils::LocalizationUtils::GetTranslation("Menus/" + config->DisplayName())
                          : "");
}

void ArcadePerkDisplayElement::ResetVisual() {
    SetPerkConfig(startPerkConfig.Get());
}

void ArcadeShopPlayerStatus::Describe(Smeltry::TypeBuilder<ArcadeShopPlayerStatus>& t) {
    t.Field("missionSelector", &ArcadeShopPlayerStatus::missionSelector);
    t.Field("upgradeSelector", &ArcadeShopPlayerStatus::upgradeSelector);
    t.Field("upgradeRerollButton", &ArcadeShopPlayerStatus::upgradeRerollButton);
    t.Field("scoreValueText", &ArcadeShopPlayerStatus::scoreValueText);
    t.Field("timeDisplayElement", &ArcadeShopPlayerStatus::timeDisplayElement);
    t.Field("bonusDisplayElement", &ArcadeShopPlayerStatus::bonusDisplayElement);
    t.Field("medPackDisplayElement", &ArcadeShopPlayerStatus::medPackDisplayElement);
    t.Field("tpDisplayElement", &ArcadeShopPlayerStatus::tpDisplayElement);
    t.Field("primaryGunDisplayElement", &ArcadeShopPlayerStatus::primaryGunDisplayElement);
    t.Field("secondaryGunDisplayElement", &ArcadeShopPlayerStatus::secondaryGunDisplayElement);
    t.Field("arcadePerkDisplayElements", &ArcadeShopPlayerStatus::arcadePerkDisplayElements);
    t.Field("weaponSelectedEvent", &ArcadeShopPlayerStatus::weaponSelectedEvent);
    t.Field("perkSelectedEvent", &ArcadeShopPlayerStatus::perkSelectedEvent);
    t.Field("timeUpgradeSelectedEvent", &ArcadeShopPlayerStatus::timeUpgradeSelectedEvent);
    t.Field("medpackSelectedEvent", &ArcadeShopPlayerStatus::medpackSelectedEvent);
}

// Every subscription made here has its matching removal in OnDestroy, so a new one needs both. The
// panel has to be listening before the upgrade selector first populates, or
// HandleUpgradesPopulated would miss that draw.
void ArcadeShopPlayerStatus::Awake() {
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->OnSelectedMissionChanged.Add(this, &ArcadeShopPlayerStatus::HandleMissionChanged);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get()) {
        upgrades->OnSelectedUpgradeChanged.Add(this, &ArcadeShopPlayerStatus::HandleUpgradeChanged);
        upgrades->OnOptionsPopulated.Add(this, &ArcadeShopPlayerStatus::HandleUpgradesPopulated);
    }
    if (ArcadeShopRerollButton* reroll = upgradeRerollButton.Get())
        reroll->OnReroll.Add(this, &ArcadeShopPlayerStatus::HandleUpgradeRerolled);
}

void ArcadeShopPlayerStatus::OnDestroy() {
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->OnSelectedMissionChanged.Remove(this, &ArcadeShopPlayerStatus::HandleMissionChanged);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get()) {
        upgrades->OnSelectedUpgradeChanged.Remove(this, &ArcadeShopPlayerStatus::HandleUpgradeChanged);
        upgrades->OnOptionsPopulated.Remove(this, &ArcadeShopPlayerStatus::HandleUpgradesPopulated);
    }
    if (ArcadeShopRerollButton* reroll = upgradeRerollButton.Get())
        reroll->OnReroll.Remove(this, &ArcadeShopPlayerStatus::HandleUpgradeRerolled);
}

// Both selectors are told even if the value is the same as before. A direct write to
// adjustedMedPacks would leave the offers judging their prices by the old balance.
void ArcadeShopPlayerStatus::SetAdjustedMedPacks(int value) {
    adjustedMedPacks = value;
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->HandleMedPacksAmountChanged(value);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get())
        upgrades->HandleMedPacksAmountChanged(value);
}

void ArcadeShopPlayerStatus::SetAdjustedTp(int value) {
    adjustedTp = value;
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get()) levels->HandleTpAmountChanged(value);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get())
        upgrades->HandleTpAmountChanged(value);
    if (ArcadeShopRerollButton* reroll = upgradeRerollButton.Get()) reroll->HandleTpAmountChanged(value);
}

void ArcadeShopPlayerStatus::Init() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    if (run == nullptr) return;
    // A mission left from an earlier opening would otherwise have its time, bonus and cost undone
    // on these fresh figures at the next selection.
    currentArcadeMissionConfig.reset();
    adjustedTime = run->RemainingTime();
    adjustedBonus = run->CurrentBonusPercentage();
    SetAdjustedMedPacks(run->MedPacks());
    SetAdjustedTp(run->CurrentTotalTp());
    // The score is padded with zeros to seven digits, so 1234 reads 0001234; a longer score is
    // printed in full.
    if (Smeltry::Text* score = scoreValueText.Get()) score->SetText(fmt::format("{:07d}", run->Score()));
    if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->Init(adjustedTime);
    if (ArcadeNumberDisplayElement* e = bonusDisplayElement.Get()) e->Init(adjustedBonus);
    if (ArcadeNumberDisplayElement* e = medPackDisplayElement.Get())
        e->Init(static_cast<float>(adjustedMedPacks));
    if (ArcadeNumberDisplayElement* e = tpDisplayElement.Get()) e->Init(static_cast<float>(adjustedTp));
    InitLoadoutElements(*run);
}

void ArcadeShopPlayerStatus::InitLoadoutElements(Save::ArcadeModeSessionData& run) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    const auto perks = run.Loadout().GetArcadePerkTypes();
    for (std::size_t i = 0; i < arcadePerkDisplayElements.size(); ++i) {
        ArcadePerkDisplayElement* element = arcadePerkDisplayElements[i].Get();
        if (element == nullptr) continue;
        // The run may hold fewer perks than the panel has elements; the elements beyond its list
        // end up as empty slots.
        const Config::PerkType type = i < perks.size() ? perks[i] : Config::PerkType::None;
        // A perk the library holds no record of shows as none.
        Config::PerkConfig* perk = nullptr;
        // The whole list is walked without a break, so if two records share a type the later one
        // is used.
        for (const auto& ref : library->PerkLibrary().Perks())
            if (type != Config::PerkType::None && ref.Get() != nullptr && ref->PerkType() == type)
                perk = ref.Get();
        element->Init(perk);
    }
    // Does nothing for a missing element, a negative gun id or a gun with no config for the run's
    // level; the element then keeps what it showed before.
    const auto startGun = [&](ArcadeGunDisplayElement* element, int gunId) {
        if (element == nullptr || gunId < 0) return;
        const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
        Config::GunConfig* config = nullptr;
        if (info.TryGetConfigForLevel(run.GunData().GetGunLevel(gunId), config)) element->Init(config);
    };
    startGun(primaryGunDisplayElement.Get(), run.Loadout().PrimaryWeaponGunId());
    startGun(secondaryGunDisplayElement.Get(), run.Loadout().SecondaryWeaponGunId());
}

// The affordability flags on the buttons were worked out for earlier prices, so the current
// balances are sent again after each draw.
void ArcadeShopPlayerStatus::HandleUpgradesPopulated() {
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get()) {
        upgrades->HandleMedPacksAmountChanged(adjustedMedPacks);
        upgrades->HandleTpAmountChanged(adjustedTp);
    }
}

// A mission's effects are provisional, so the previous choice is undone before the new one is
// applied. From 100 seconds, a mission with 30 extra gives 130; switching to one with 10 goes back
// to 100 and then to 110. The time display is told only the final 110 and so shows a drop of 20.
void ArcadeShopPlayerStatus::HandleMissionChanged(const Config::ArcadeMissionConfig* config) {
    if (currentArcadeMissionConfig) {
        adjustedTime -= currentArcadeMissionConfig->ExtraTime();
        adjustedBonus -= currentArcadeMissionConfig->PercentageMultiplier();
        // The negated cost turns the charge into a refund: with 6 TP left and an old cost of 4, 6
        // - (-4) gives 10.
        AdjustCurrentCurrency(currentArcadeMissionConfig->Currency(), -currentArcadeMissionConfig->Cost());
        if (config == nullptr) {
            DisplayCurrentCurrency();
            if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->ChangeValue(adjustedTime);
            // Dropped so that the next choice does not undo this mission a second time.
            currentArcadeMissionConfig.reset();
            return;
        }
    }
    if (config == nullptr) return;
    // Held as a copy, because the later undo must use the figures applied here whatever has
    // happened to the caller's object by then.
    currentArcadeMissionConfig = *config;
    adjustedTime += config->ExtraTime();
    adjustedBonus += config->PercentageMultiplier();
    if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->ChangeValue(adjustedTime);
    if (ArcadeNumberDisplayElement* e = bonusDisplayElement.Get()) e->ChangeValue(adjustedBonus);
    AdjustCurrentCurrency(config->Currency(), config->Cost());
    DisplayCurrentCurrency();
}

// An upgrade is a finished purchase, so unlike a mission it is not remembered for undoing.
void ArcadeShopPlayerStatus::HandleUpgradeChanged(const Config::ArcadeUpgradeConfig* config) {
    if (config == nullptr) return;
    SetUpgradeEquipped(*config);
    AdjustCurrentCurrency(config->Currency(), config->Cost());
    DisplayCurrentCurrency();
}

// The reroll button has already taken its price from the run; here the panel's own TP follows. The
// two totals can differ: with 10 TP in the run and a chosen mission costing 4, a reroll for 2
// leaves 8 in the run and 4 on the panel.
void ArcadeShopPlayerStatus::HandleUpgradeRerolled() {
    const ArcadeShopRerollButton* reroll = upgradeRerollButton.Get();
    SetAdjustedTp(adjustedTp - (reroll != nullptr ? reroll->CostValue() : 0));
    DisplayCurrentCurrency();
}

// Lives are paid in med packs. A positive cost lowers the balance, a negative one raises it, and
// Free changes nothing. The result is not clamped, so whether the balance covers the price has to
// be settled before the call.
void ArcadeShopPlayerStatus::AdjustCurrentCurrency(ArcadeCurrency currency, int cost) {
    switch (currency) {
        case ArcadeCurrency::Free:
            return;
        case ArcadeCurrency::Lives:
            SetAdjustedMedPacks(adjustedMedPacks - cost);
            return;
        case ArcadeCurrency::TP:
            SetAdjustedTp(adjustedTp - cost);
            return;
    }
    throw Smeltry::ArgumentOutOfRangeException("currency");
}

void ArcadeShopPlayerStatus::DisplayCurrentCurrency() {
    if (ArcadeNumberDisplayElement* e = medPackDisplayElement.Get())
        e->ChangeValue(static_cast<float>(adjustedMedPacks));
    if (ArcadeNumberDisplayElement* e = tpDisplayElement.Get())
        e->ChangeValue(static_cast<float>(adjustedTp));
}

// Updates only the panel; the upgrade button has already applied the gain to the run. A null or
// unknown item matches no branch and is passed over.
void ArcadeShopPlayerStatus::SetUpgradeEquipped(const Config::ArcadeUpgradeConfig& config) {
    Config::AbstractItemConfig* item = config.Upgrade();
    if (const auto* time = dynamic_cast<const Config::TimeUpgradeConfig*>(item)) {
        adjustedTime += time->ExtraTime();
        if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) {
            timeUpgradeSelectedEvent.Post(e->GetTrellin());
            e->ChangeValue(adjustedTime);
        }
    } else if (const auto* medPacks = dynamic_cast<const Config::MedPackUpgradeConfig*>(item)) {
        SetAdjustedMedPacks(adjustedMedPacks + medPacks->ExtraMedPacks());
        if (ArcadeNumberDisplayElement* e = medPackDisplayElement.Get()) {
            medpackSelectedEvent.Post(e->GetTrellin());
            e->ChangeValue(static_cast<float>(adjustedMedPacks));
        }
    } else if (auto* gun = dynamic_cast<Config::GunConfig*>(item)) {
        const Config::GunInfo* info = ShopGunInfo(gun);
        ArcadeGunDisplayElement* element = nullptr;
        // Missing gun info is mapped to a slot that is not for guns and so ends in the default
        // throw. Past the switch info is therefore not null, and the lines below can use it
        // without a test.
        switch (info != nullptr ? info->RequiredSlotType() : Hub::UI::Loadout::SlotType::PerkSlot1) {
            case Hub::UI::Loadout::SlotType::PrimaryGunSlot:
                element = primaryGunDisplayElement.Get();
                break;
            case Hub::UI::Loadout::SlotType::SecondaryGunSlot:
                element = secondaryGunDisplayElement.Get();
                break;
            default:
                throw Smeltry::ArgumentOutOfRangeException("slotType");
        }
        if (element == nullptr) return;
        // The switch is set on the element before the event is posted there, so that the event
        // finds this gun's value and not one left by an earlier gun.
        info->GuiSelectionSoundSwitch().SetValue(element->GetTrellin());
        weaponSelectedEvent.Post(element->GetTrellin());
        element->SetGunVisual(gun);
    } else if (auto* perk = dynamic_cast<Config::PerkConfig*>(item)) {
        for (const auto& ref : arcadePerkDisplayElements) {
            ArcadePerkDisplayElement* element = ref.Get();
            // The first element without a perk takes the new one and the loop ends. When none is
            // empty, the panel stays as it is.
            if (element == nullptr || element->CurrentPerkConfig() != nullptr) continue;
            perkSelectedEvent.Post(element->GetTrellin());
            element->SetPerkConfig(perk);
            return;
        }
    }
}

// Writes totals and not differences, so gains and rerolls already booked on the run are not
// counted twice: with 3 med packs and a bought gain of 2, run and panel both stand at 5, and 5 is
// written. Upgrade prices, which the offer button does not deduct, reach the run this way.
void ArcadeShopPlayerStatus::ApplyCostChanges() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    if (run == nullptr) return;
    run->SetCurrentTotalTp(adjustedTp);
    run->SetMedPacks(adjustedMedPacks);
}

}  // namespace Grimhollow::Arcade
