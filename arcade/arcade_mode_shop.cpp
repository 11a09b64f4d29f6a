#include "arcade/arcade_mode_shop.h"

#include <fmt/format.h>

#include <memory>

#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_player_status.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "core/loading/blackscreen.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/formatting.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "mission/actions/session_exit.h"
#include "mission/level/level.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Arcade {

void ArcadeContinueButton::Describe(Smeltry::TypeBuilder<ArcadeContinueButton>& t) {
    t.Field("button", &ArcadeContinueButton::button);
}

void ArcadeContinueButton::Awake() {
    if (Smeltry::Button* b = button.Get()) {
        isInteractable = b->IsInteractable();
        b->onClick.Add(this, &ArcadeContinueButton::HandleClick);
    }
}

void ArcadeContinueButton::OnDestroy() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Remove(this, &ArcadeContinueButton::HandleClick);
}

void ArcadeContinueButton::SetInteractable(bool interactable) {
    isInteractable = interactable;
}

void ArcadeContinueButton::HandleClick() {
    if (isInteractable) OnClick.Invoke();
}

void ArcadeModeShop::Describe(Smeltry::TypeBuilder<ArcadeModeShop>& t) {
    t.Field("canvasGroup", &ArcadeModeShop::canvasGroup);
    t.Field("missionSelector", &ArcadeModeShop::missionSelector);
    t.Field("upgradeSelector", &ArcadeModeShop::upgradeSelector);
    t.Field("playerStatus", &ArcadeModeShop::playerStatus);
    t.Field("continueButton", &ArcadeModeShop::continueButton);
}

void ArcadeModeShop::Awake() {
    SetShown(false);
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Add(this, &ArcadeModeShop::HandleContinuePressed);
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->OnSelectedMissionChanged.Add(this, &ArcadeModeShop::HandleMissionChanged);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get())
        upgrades->OnSelectedUpgradeChanged.Add(this, &ArcadeModeShop::HandleUpgradeChanged);
}

void ArcadeModeShop::Start() {
    // After the button's own start-up, which takes the state its button was authored with.
    UpdateContinue();
}

void ArcadeModeShop::OnDestroy() {
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Remove(this, &ArcadeModeShop::HandleContinuePressed);
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->OnSelectedMissionChanged.Remove(this, &ArcadeModeShop::HandleMissionChanged);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get())
        upgrades->OnSelectedUpgradeChanged.Remove(this, &ArcadeModeShop::HandleUpgradeChanged);
}

void ArcadeModeShop::HandleMissionChanged(const Config::ArcadeMissionConfig*) {
    UpdateContinue();
}

void ArcadeModeShop::HandleUpgradeChanged(const Config::ArcadeUpgradeConfig*) {
    UpdateContinue();
}

void ArcadeModeShop::UpdateContinue() {
    const ArcadeModeShopMissionSelector* levels = missionSelector.Get();
    if (ArcadeContinueButton* button = continueButton.Get())
        button->SetInteractable(levels != nullptr && levels->SelectedMissionConfig() != nullptr);
}

void ArcadeModeShop::SetShown(bool shown) {
    Smeltry::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    // Hidden, it stands where the level's summary stands and must not take the pointer's ray.
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
}

std::string ArcadeModeShop::OffersLine() const {
    std::string line = "Arcade shop:";
    const char* separator = " ";
    if (const ArcadeModeShopMissionSelector* levels = missionSelector.Get()) {
        for (const auto& ref : levels->MissionSelectButtons()) {
            const Config::ArcadeMissionConfig* offer =
                ref.Get() != nullptr ? ref->CurrentArcadeMissionConfig() : nullptr;
            if (offer == nullptr || offer->MissionConfig() == nullptr) continue;
            std::string price = "free";
            if (offer->Currency() != Config::ArcadeCurrency::Free)
                price = std::to_string(offer->Cost()) +
                        (offer->Currency() == Config::ArcadeCurrency::TP ? " TP" : " med packs");
            line += fmt::format("{}level {} +{} s +{} % {}", separator, offer->MissionConfig()->DisplayName(),
                                Smeltry::Formatting::RoundTrip(offer->ExtraTime()),
                                Smeltry::Formatting::RoundTrip(offer->PercentageMultiplier()), price);
            separator = "; ";
        }
    }
    return line;
}

Smeltry::Task<bool> ArcadeModeShop::ExecuteAsync(Smeltry::Ref<Gameplay::EndSessionService> endSession) {
    ArcadeModeShopMissionSelector* levels = missionSelector.Get();
    if (levels == nullptr || !levels->HasOffers()) {
        // No continue could ever be pressed here: the run ends through its own pages instead.
        Smeltry::Debug::LogError(kNoLevelMessage, this);
        co_return false;
    }
    if (ArcadeShopPlayerStatus* status = playerStatus.Get()) status->Init();
    isContinuePressed = false;
    SetShown(true);
    Smeltry::Debug::Log(OffersLine(), this);
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());

    const std::shared_ptr<Save::ArcadeModeSessionData> run =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    const Config::ArcadeMissionConfig chosen = *missionSelector->SelectedMissionConfig();
    run->SetCurrentStageTp(0);
    run->HandleBonusObtained(chosen.PercentageMultiplier());
    run->AddToRemainingTime(chosen.ExtraTime());
    if (ArcadeShopPlayerStatus* status = playerStatus.Get()) status->ApplyCostChanges();
    Smeltry::Debug::Log(
        fmt::format("Arcade shop: continue to {} with {} TP, {} med packs, {} s, {} %",
                    chosen.MissionConfig() != nullptr ? chosen.MissionConfig()->DisplayName() : "",
                    run->CurrentTotalTp(), run->MedPacks(),
                    Smeltry::Formatting::RoundTrip(run->RemainingTime()),
                    Smeltry::Formatting::RoundTrip(run->CurrentBonusPercentage())),
        this);
    co_await Core::Loading::Blackscreen::Instance()->Show(Core::Loading::Blackscreen::DEFAULT_DURATION);
    // From here on the scene goes with the load: nothing of it is touched again.
    Gameplay::NavNodes::Actions::TryEndSession(endSession.Get());
    co_await Gameplay::Level::SequentialLoadAsync(
        chosen.MissionConfig(), Gameplay::NavNodes::Actions::DestroySessionOnCleanup(endSession));
    co_return true;
}

}  // namespace Grimhollow::Arcade
