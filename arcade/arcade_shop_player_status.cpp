#include "arcade/arcade_shop_player_status.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "engine/object/formatting.h"
#include "engine/ui/text.h"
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

void ArcadeNumberDisplayElement::Awake() {
    if (Smeltry::Text* text = valueText.Get()) defaultColor = text->color();
}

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

void ArcadeNumberDisplayElement::ChangeValue(float value) {
    const float difference = value - current;
    current = value;
    const bool exact = kind == ArcadeNumberKind::Currency;
    const bool atStart = exact ? value == start : std::fabs(value - start) <= kPanelTolerance;
    if (Smeltry::Text* text = valueText.Get()) {
        text->SetText(ValueText(value));
        text->SetColor(atStart ? defaultColor : changedValueColor);
    }
    Smeltry::Text* text = differenceText.Get();
    if (text == nullptr) return;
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

void ArcadeShopPlayerStatus::Describe(Smeltry::TypeBuilder<ArcadeShopPlayerStatus>& t) {
    t.Field("missionSelector", &ArcadeShopPlayerStatus::missionSelector);
    t.Field("upgradeSelector", &ArcadeShopPlayerStatus::upgradeSelector);
    t.Field("upgradeRerollButton", &ArcadeShopPlayerStatus::upgradeRerollButton);
    t.Field("scoreValueText", &ArcadeShopPlayerStatus::scoreValueText);
    t.Field("timeDisplayElement", &ArcadeShopPlayerStatus::timeDisplayElement);
    t.Field("bonusDisplayElement", &ArcadeShopPlayerStatus::bonusDisplayElement);
    t.Field("medPackDisplayElement", &ArcadeShopPlayerStatus::medPackDisplayElement);
    t.Field("tpDisplayElement", &ArcadeShopPlayerStatus::tpDisplayElement);
}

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
    currentArcadeMissionConfig.reset();
    adjustedTime = run->RemainingTime();
    adjustedBonus = run->CurrentBonusPercentage();
    SetAdjustedMedPacks(run->MedPacks());
    SetAdjustedTp(run->CurrentTotalTp());
    if (Smeltry::Text* score = scoreValueText.Get()) score->SetText(fmt::format("{:07d}", run->Score()));
    if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->Init(adjustedTime);
    if (ArcadeNumberDisplayElement* e = bonusDisplayElement.Get()) e->Init(adjustedBonus);
    if (ArcadeNumberDisplayElement* e = medPackDisplayElement.Get())
        e->Init(static_cast<float>(adjustedMedPacks));
    if (ArcadeNumberDisplayElement* e = tpDisplayElement.Get()) e->Init(static_cast<float>(adjustedTp));
}

void ArcadeShopPlayerStatus::HandleUpgradesPopulated() {
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get()) {
        upgrades->HandleMedPacksAmountChanged(adjustedMedPacks);
        upgrades->HandleTpAmountChanged(adjustedTp);
    }
}

void ArcadeShopPlayerStatus::HandleMissionChanged(const Config::ArcadeMissionConfig* config) {
    if (currentArcadeMissionConfig) {
        adjustedTime -= currentArcadeMissionConfig->ExtraTime();
        adjustedBonus -= currentArcadeMissionConfig->PercentageMultiplier();
        AdjustCurrentCurrency(currentArcadeMissionConfig->Currency(), -currentArcadeMissionConfig->Cost());
        if (config == nullptr) {
            DisplayCurrentCurrency();
            if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->ChangeValue(adjustedTime);
            currentArcadeMissionConfig.reset();
            return;
        }
    }
    if (config == nullptr) return;
    currentArcadeMissionConfig = *config;
    adjustedTime += config->ExtraTime();
    adjustedBonus += config->PercentageMultiplier();
    if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->ChangeValue(adjustedTime);
    if (ArcadeNumberDisplayElement* e = bonusDisplayElement.Get()) e->ChangeValue(adjustedBonus);
    AdjustCurrentCurrency(config->Currency(), config->Cost());
    DisplayCurrentCurrency();
}

void ArcadeShopPlayerStatus::HandleUpgradeChanged(const Config::ArcadeUpgradeConfig* config) {
    if (config == nullptr) return;
    SetUpgradeEquipped(*config);
    AdjustCurrentCurrency(config->Currency(), config->Cost());
    DisplayCurrentCurrency();
}

void ArcadeShopPlayerStatus::HandleUpgradeRerolled() {
    const ArcadeShopRerollButton* reroll = upgradeRerollButton.Get();
    SetAdjustedTp(adjustedTp - (reroll != nullptr ? reroll->CostValue() : 0));
    DisplayCurrentCurrency();
}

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

void ArcadeShopPlayerStatus::SetUpgradeEquipped(const Config::ArcadeUpgradeConfig& config) {
    if (const auto* time = dynamic_cast<const Config::TimeUpgradeConfig*>(config.Upgrade())) {
        adjustedTime += time->ExtraTime();
        if (ArcadeNumberDisplayElement* e = timeDisplayElement.Get()) e->ChangeValue(adjustedTime);
    } else if (const auto* medPacks = dynamic_cast<const Config::MedPackUpgradeConfig*>(config.Upgrade())) {
        SetAdjustedMedPacks(adjustedMedPacks + medPacks->ExtraMedPacks());
        if (ArcadeNumberDisplayElement* e = medPackDisplayElement.Get())
            e->ChangeValue(static_cast<float>(adjustedMedPacks));
    }
}

void ArcadeShopPlayerStatus::ApplyCostChanges() {
    const std::shared_ptr<Save::ArcadeModeSessionData> run =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    if (run == nullptr) return;
    run->SetCurrentTotalTp(adjustedTp);
    run->SetMedPacks(adjustedMedPacks);
}

}  // namespace Grimhollow::Arcade
