/*
 * Lets the player enter an event code and switch taking part on or off, with the panel's texts and
 * visible controls worked out from the tournament service. Open fills in the stored code,
 * refreshes, swaps the sub-menu for the code panel and asks for new configs; Close swaps them
 * back. A confirmed code goes through HandleCodeConfirmed, which refreshes the panel or reports a
 * connection problem. RefreshPanel is more than a display step, since it also switches taking part
 * off when the event or the code no longer allows it.
 */
#include "ingame_ui/options/tournament_option.h"

#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/widgets/back_button_invoker.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/options/pin_pad_entry.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

namespace {
// Accepts a null component, so callers can pass the result of Get directly.
void SetShown(Smeltry::Cogwork* component, bool shown) {
    if (component != nullptr) component->GetTrellin()->SetActive(shown);
}
}  // namespace

void TournamentOption::Describe(Smeltry::TypeBuilder<TournamentOption>& t) {
    // The service is registered for injection, while the entries below are ordinary fields that
    // point at scene objects.
    t.Inject("tournamentService", &TournamentOption::tournamentService);
    t.Field("tournamentCodeButton", &TournamentOption::tournamentCodeButton);
    t.Field("gameplaySubMenuCanvas", &TournamentOption::gameplaySubMenuCanvas);
    t.Field("canvasGroup", &TournamentOption::canvasGroup);
    t.Field("codeEntryToolTip", &TournamentOption::codeEntryToolTip);
    t.Field("tournamentDescriptionText", &TournamentOption::tournamentDescriptionText);
    t.Field("tournamentEnabledText", &TournamentOption::tournamentEnabledText);
    t.Field("tournamentCodeEntryCanvasAnimator", &TournamentOption::tournamentCodeEntryCanvasAnimator);
    t.Field("tournamentInformation", &TournamentOption::tournamentInformation);
    t.Field("backButton", &TournamentOption::backButton);
    t.Field("enableTournamentButton", &TournamentOption::enableTournamentButton);
    t.Field("disableTournamentButton", &TournamentOption::disableTournamentButton);
    t.Field("pinPad", &TournamentOption::pinPad);
    t.Field("backButtonInvoker", &TournamentOption::backButtonInvoker);
}

void TournamentOption::Awake() {
    auto onClick = [this](const Smeltry::Ref<Smeltry::Button>& button, auto handler) {
        if (Smeltry::Button* b = button.Get()) subscriptions.Add(b->onClick.Add(this, handler));
    };
    if (PinPadEntry* pad = pinPad.Get()) {
        subscriptions.Add(
            pad->OnConfirmPressed.Add(this, [this](const std::string& code) { HandleCodeConfirmed(code); }));
    }
    onClick(tournamentCodeButton, [this] { Open(this).Forget(this); });
    onClick(backButton, [this] { Close(this).Forget(this); });
    // The service is looked up at the click, so it may be injected after Awake. The refresh
    // rereads the service instead of assuming that the switch took effect.
    onClick(enableTournamentButton, [this] {
        if (Hub::TournamentService* service = tournamentService.Get()) service->TrySetTournamentEnabled(true);
        RefreshPanel();
    });
    onClick(disableTournamentButton, [this] {
        if (Hub::TournamentService* service = tournamentService.Get())
            service->TrySetTournamentEnabled(false);
        RefreshPanel();
    });
}

void TournamentOption::OnDestroy() {
    // Drops the button and pad handlers, which capture a bare this.
    subscriptions.Clear();
}

void TournamentOption::SetEnabled(bool enabled) {
    if (Smeltry::Button* button = tournamentCodeButton.Get()) button->SetInteractable(enabled);
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(enabled ? ENABLED_CANVAS_ALPHA : DISABLED_CANVAS_ALPHA);
    }
}

void TournamentOption::SetInvokerActive(bool active) {
    if (Utils::BackButtonInvoker* invoker = backButtonInvoker.Get()) invoker->SetIsActive(active);
}

Smeltry::Task<> TournamentOption::Open(Smeltry::Ref<TournamentOption> self) {
    // Puts the stored code back into the pad, replacing digits that were typed but never
    // confirmed.
    if (PinPadEntry* pad = self->pinPad.Get()) {
        pad->SetCurrentPin(Save::SaveGameData::Instance()->OptionsData().RemoteConfigTournamentCode());
    }
    // Refreshes before the panel is shown, so it appears with current texts and buttons.
    self->RefreshPanel();
    if (OptionsSubMenuCanvas* menu = self->gameplaySubMenuCanvas.Get()) co_await menu->HideAsync();
    // The row may be gone after the wait, so it is checked before being used again. No such check
    // follows ShowAsync, because the fetch at the end is static and does not use self.
    if (self.Get() == nullptr) co_return;
    self->SetInvokerActive(true);
    if (Hub::UI::CanvasAnimator* panel = self->tournamentCodeEntryCanvasAnimator.Get())
        co_await panel->ShowAsync();
    // The answer comes later; the panel shows it at its next refresh.
    Hub::TournamentService::FetchConfigs();
}

Smeltry::Task<> TournamentOption::Close(Smeltry::Ref<TournamentOption> self) {
    // The invoker goes off before the fade-out, so it is not active while the panel is closing.
    self->SetInvokerActive(false);
    if (Hub::UI::CanvasAnimator* panel = self->tournamentCodeEntryCanvasAnimator.Get())
        co_await panel->HideAsync();
    if (self.Get() == nullptr) co_return;
    if (OptionsSubMenuCanvas* menu = self->gameplaySubMenuCanvas.Get()) menu->Show();
}

void TournamentOption::HandleCodeConfirmed(const std::string& code) {
    Hub::TournamentService* service = tournamentService.Get();
    if (service == nullptr) return;
    // The code is handed over whatever the request status is; the status then decides what the
    // panel shows.
    service->InputPassCode(code);
    if (service->CurrentRequestStatus() == Hub::RemoteConfigRequestStatus::Success) {
        RefreshPanel();
        return;
    }
    // Any status other than Success is reported as a connection problem. The pad stays hidden
    // until a later RefreshPanel finds the player not taking part and shows it again.
    if (Smeltry::Text* tip = codeEntryToolTip.Get()) tip->SetText(NO_CONNECTION_TEXT);
    SetShown(pinPad.Get(), false);
}

// Maps three facts from the service (available, correct and taking part) to the panel. With an
// available event, the right code and taking part off, the tip names the event, the status reads
// ENABLED: False, and the pad and the enable button are shown. Without a service the panel is left
// as it is.
void TournamentOption::RefreshPanel() {
    Hub::TournamentService* service = tournamentService.Get();
    if (service == nullptr) return;
    const bool available = service->IsTournamentAvailable();
    const bool correct = service->HasCorrectPassCode();
    Smeltry::Text* tip = codeEntryToolTip.Get();
    Smeltry::Text* enabledText = tournamentEnabledText.Get();
    auto say = [tip](const std::string& text) {
        if (tip != nullptr) tip->SetText(text);
    };
    if (available && correct) {
        say(std::string(SUCCESS_TEXT) + service->TournamentName());
        // Visibility of this text is set here and in the invalid-code branch; the two finished
        // branches leave it as it was.
        SetShown(enabledText, true);
    } else if (available != correct) {
        // An event without the right code, or a right code for an event that is over, asks again;
        // taking part without the right code means the event has finished.
        if (available && service->IsTournamentEnabled()) {
            say(TOURNAMENT_COMPLETE_TEXT);
            service->TrySetTournamentEnabled(false);
        } else {
            say(INVALID_CODE_TEXT);
            SetShown(enabledText, false);
        }
    } else {
        // There is neither an event nor a right code, so leftover participation is switched off as
        // well.
        say(TOURNAMENT_COMPLETE_TEXT);
        service->TrySetTournamentEnabled(false);
    }
    if (Smeltry::Text* description = tournamentDescriptionText.Get()) {
        description->SetText(service->TournamentDescription());
    }
    // Read after the branches above because they may just have switched taking part off; an
    // earlier read could show the disable button for an event that is over.
    const bool takingPart = service->IsTournamentEnabled();
    if (enabledText != nullptr)
        enabledText->SetText(std::string(ENABLED_TEXT) + (takingPart ? "True" : "False"));
    SetShown(pinPad.Get(), !takingPart);
    if (Smeltry::Trellin* information = tournamentInformation.Get()) information->SetActive(takingPart);
    // The two button conditions exclude each other: taking part shows disable, not taking part
    // with the right code shows enable, and otherwise both are hidden.
    SetShown(enableTournamentButton.Get(), !takingPart && correct);
    SetShown(disableTournamentButton.Get(), takingPart);
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
