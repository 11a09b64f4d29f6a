/*
 * Runs the stop between two arcade levels as one coroutine, ExecuteAsync, which shows the screen,
 * waits for a press, writes the choice to the run and loads the level. A press travels from the UI
 * button through ArcadeContinueButton, which passes it on only while interactable, to a handler
 * that sets isContinuePressed, the flag the coroutine polls. The mission selector's choice decides
 * whether continue is interactable, and the commit relies on this when it dereferences the chosen
 * level. Awake subscribes to the widgets and OnDestroy removes the same handlers.
 */
#include "arcade/arcade_mode_shop.h"

#include <fmt/format.h>

#include <memory>

#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_player_status.h"
#include "arcade/arcade_shop_sounds.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "core/config/content_library.h"
#include "core/config/dialogue_pool_id.h"
#include "core/loading/blackscreen.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/formatting.h"
#include "engine/ui/button.h"
#include "hub/ui/canvas_animator.h"
#include "mission/actions/session_exit.h"
#include "mission/level/level.h"
#include "mission/session/end_session_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Arcade {

void ArcadeContinueButton::Describe(Smeltry::TypeBuilder<ArcadeContinueButton>& t) {
    t.Field("button", &ArcadeContinueButton::button);
}

// The widget's own state is copied once as the starting value. From then on the two are separate,
// and HandleClick asks only the flag.
void ArcadeContinueButton::Awake() {
    if (Smeltry::Button* b = button.Get()) {
        isInteractable = b->IsInteractable();
        b->onClick.Add(this, &ArcadeContinueButton::HandleClick);
    }
}

void ArcadeContinueButton::OnDestroy() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Remove(this, &ArcadeContinueButton::HandleClick);
}

// The UI button itself is left as it is, so a press made while the flag is false still arrives at
// HandleClick and can be answered with a sound.
void ArcadeContinueButton::SetInteractable(bool interactable) {
    isInteractable = interactable;
}

void ArcadeContinueButton::HandleClick() {
    if (!isInteractable) {
        Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_REJECT, GetTrellin());
        return;
    }
    OnClick.Invoke();
}

void ArcadeModeShop::Describe(Smeltry::TypeBuilder<ArcadeModeShop>& t) {
    t.Inject("dialogueService", &ArcadeModeShop::dialogueService);
    t.Field("canvasAnimator", &ArcadeModeShop::canvasAnimator);
    t.Field("missionSelector", &ArcadeModeShop::missionSelector);
    t.Field("upgradeSelector", &ArcadeModeShop::upgradeSelector);
    t.Field("playerStatus", &ArcadeModeShop::playerStatus);
    t.Field("continueButton", &ArcadeModeShop::continueButton);
    t.Field("audioBanks", &ArcadeModeShop::audioBanks);
    t.Field("nullSwitch", &ArcadeModeShop::nullSwitch);
    t.Field("clickEvent", &ArcadeModeShop::clickEvent);
}

void ArcadeModeShop::Awake() {
    // The banks are asked for before the appear sound is posted, since an event needs its bank's
    // data to be heard.
    Gameplay::Level::LoadAudioBanks(audioBanks);
    Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_SFX_UI_ARCADE_SHOP_APPEAR, GetTrellin());
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Add(this, &ArcadeModeShop::HandleContinuePressed);
    if (ArcadeModeShopMissionSelector* levels = missionSelector.Get())
        levels->OnSelectedMissionChanged.Add(this, &ArcadeModeShop::HandleMissionChanged);
    if (ArcadeModeShopUpgradeSelector* upgrades = upgradeSelector.Get())
        upgrades->OnSelectedUpgradeChanged.Add(this, &ArcadeModeShop::HandleUpgradeChanged);
}

// With no level chosen yet this turns continue off, whatever the widget started with; otherwise an
// early press could end the wait with no selection to read.
void ArcadeModeShop::Start() {
    // After the button's own start-up, which takes the state its button was authored with.
    UpdateContinue();
}

void ArcadeModeShop::HandleDependencyInjectionComplete() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (Dialogue::DialogueService* dialogue = dialogueService.Get();
        dialogue != nullptr && library != nullptr)
        dialogue->RegisterPools(library->GlobalGameplayDialogues());
}

// The ambience is stopped here too because a shop destroyed while it waits never reaches the stop
// in ExecuteAsync. The stop comes before the banks are unloaded.
void ArcadeModeShop::OnDestroy() {
    Smeltry::AudioEngine::StopEvent(ShopSounds::PLAY_AMB_ARCADE_SHOP, GetTrellin());
    Gameplay::Level::UnloadAudioBanks(audioBanks);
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

// The selector is asked afresh on each call, so the result does not depend on which handler ran. A
// missing selector counts as no choice.
void ArcadeModeShop::UpdateContinue() {
    const ArcadeModeShopMissionSelector* levels = missionSelector.Get();
    if (ArcadeContinueButton* button = continueButton.Get())
        button->SetInteractable(levels != nullptr && levels->SelectedMissionConfig() != nullptr);
}

// Offers without a level are skipped, and with none left the line is just its prefix. The
// separator starts as a space and turns into "; " after the first offer, so none trails at the
// end.
std::string ArcadeModeShop::OffersLine() const {
    std::string line = "Arcade shop:";
    const char* separator = " ";
    if (const ArcadeModeShopMissionSelector* levels = missionSelector.Get()) {
        for (const auto& ref : levels->MissionSelectButtons()) {
            const Config::ArcadeMissionConfig* offer =
                ref.Get() != nullptr ? ref->CurrentArcadeMissionConfig() : nullptr;
            if (offer == nullptr || offer->MissionConfig() == nullptr) continue;
            std::string price = "free";
            // A free offer's cost is ignored. Otherwise a cost of 5 in TP reads "5 TP", and one in
            // the remaining currency reads "5 med packs".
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

// endSession is taken by value so that the handle lives in the coroutine's frame across each
// co_await.
Smeltry::Task<bool> ArcadeModeShop::ExecuteAsync(Smeltry::Ref<Gameplay::EndSessionService> endSession) {
    ArcadeModeShopMissionSelector* levels = missionSelector.Get();
    if (levels == nullptr || !levels->HasOffers()) {
        // No continue could ever be pressed here: the run ends through its own pages instead.
        Smeltry::Debug::LogError(kNoLevelMessage, this);
        co_return false;
    }
    if (ArcadeShopPlayerStatus* status = playerStatus.Get()) status->Init();
    // Cleared before the fade, not after it: a press made while the screen fades in is kept and
    // ends the wait below at its first check.
    isContinuePressed = false;
    if (Hub::UI::CanvasAnimator* screen = canvasAnimator.Get()) co_await screen->ShowAsync();
    Smeltry::Debug::Log(OffersLine(), this);
    Smeltry::AudioEngine::PostEvent(ShopSounds::PLAY_AMB_ARCADE_SHOP, GetTrellin());
    if (Dialogue::DialogueService* dialogue = dialogueService.Get())
        (void)dialogue->TryPlayDialogue(Dialogue::DialoguePoolId::ShopHelp, Dialogue::HeadsetAudioTarget());
    // The predicate reads a member through this, so the wait is tied to the object's destruction
    // token.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    nullSwitch.SetValue(GetTrellin());
    clickEvent.Post(GetTrellin());
    Smeltry::AudioEngine::StopEvent(ShopSounds::PLAY_AMB_ARCADE_SHOP, GetTrellin());

    const std::shared_ptr<Save::ArcadeModeSessionData> run =
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    // Copied rather than referenced, because it is still read after the scene that holds the
    // selector has begun to go. It must be taken while the selection exists.
    const Config::ArcadeMissionConfig chosen = *missionSelector->SelectedMissionConfig();
    run->SetCurrentStageTp(0);
    // Bonus and time are added to the run directly, while the prices held back during the visit
    // are charged by the panel. A run at 110 % and 125.5 s that takes a level worth +5 % and +15 s
    // leaves with 115 % and 140.5 s.
    run->HandleBonusObtained(chosen.PercentageMultiplier());
    run->AddToRemainingTime(chosen.ExtraTime());
    if (ArcadeShopPlayerStatus* status = playerStatus.Get()) status->ApplyCostChanges();
    // Logged after the charge, so the line shows the balances the next level starts with.
    Smeltry::Debug::Log(
        fmt::format("Arcade shop: continue to {} with {} TP, {} med packs, {} s, {} %",
                    chosen.MissionConfig() != nullptr ? chosen.MissionConfig()->DisplayName() : "",
                    run->CurrentTotalTp(), run->MedPacks(),
                    Smeltry::Formatting::RoundTrip(run->RemainingTime()),
                    Smeltry::Formatting::RoundTrip(run->CurrentBonusPercentage())),
        this);
    // Awaited so that the screen is covered before the session ends and the scene is swapped.
    co_await Core::Loading::Blackscreen::Instance()->Show(Core::Loading::Blackscreen::DEFAULT_DURATION);
    // From here on the scene goes with the load: nothing of it is touched again.
    Gameplay::NavNodes::Actions::TryEndSession(endSession.Get());
    co_await Gameplay::Level::SequentialLoadAsync(
        chosen.MissionConfig(), Gameplay::NavNodes::Actions::DestroySessionOnCleanup(endSession));
    co_return true;
}

}  // namespace Grimhollow::Arcade
