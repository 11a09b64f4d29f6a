/*
 * Runs the pause menu as a set of coroutines that swap rigs and spaces while the screen is black.
 * The public requests check isTransitioning, then start a coroutine whose BusyScope holds that
 * flag. PauseAsync keeps the game rig in previousPlayerRig; UnpauseAsync and ExitInstantAndUnpause
 * switch it on again, while the exits and the tutorial replay leave it off and hand over to an
 * event or a load. ExitPauseMenu is the closing step these flows share, and it returns with the
 * screen still black and game time still stopped, so each caller decides what follows.
 */
#include "ingame_ui/pause/pause_menu.h"

#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/loading/blackscreen.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "core/vr/vr_gui_follower.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/widgets/back_button_invoker.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/mission_task_indicator.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/reset_save_option.h"
#include "ingame_ui/options/root_options_menu.h"
#include "ingame_ui/options/tournament_option.h"
#include "mission/level/level.h"
#include "mission/session/end_session_service.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {
namespace {

using Core::Loading::Blackscreen;
using Core::VR::Rig::VrPlayerRig;

// A missing rig, or one without a consumer, is passed over, so the flows can call this after an
// await without checking first.
void SetInputEnabled(VrPlayerRig* rig, bool enabled) {
    if (rig == nullptr) return;
    if (Core::Input::InputConsumer* consumer = rig->InputConsumer()) consumer->SetEnabled(enabled);
}

void SetButtonActive(Smeltry::Button* button, bool active) {
    if (button != nullptr) button->GetTrellin()->SetActive(active);
}

}  // namespace

// Created as a local of the coroutine, so the flag stays set across its awaits and is cleared when
// the enclosing block is left, by an exception too.
class PauseMenu::BusyScope {
  public:
    explicit BusyScope(PauseMenu* menu) : menu(menu) { menu->isTransitioning = true; }
    ~BusyScope() {
        // The flow may end after the menu is gone; the reference then gives null and there is no
        // flag to clear.
        if (PauseMenu* m = menu.Get()) m->isTransitioning = false;
    }
    // A copy would clear the flag at its own end, while the flow was still running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    Smeltry::Ref<PauseMenu> menu;
};

void PauseMenu::Describe(Smeltry::TypeBuilder<PauseMenu>& t) {
    t.Inject("timeService", &PauseMenu::timeService);
    t.Inject("endSessionService", &PauseMenu::endSessionService);
    t.Field("abstractSpace", &PauseMenu::abstractSpace);
    t.Field("pauseMenuPlayerRig", &PauseMenu::pauseMenuPlayerRig);
    t.Field("pauseMenuHolder", &PauseMenu::pauseMenuHolder);
    t.Field("canvasAnimator", &PauseMenu::canvasAnimator);
    t.Field("continueButton", &PauseMenu::continueButton);
    t.Field("optionsButton", &PauseMenu::optionsButton);
    t.Field("restartButton", &PauseMenu::restartButton);
    t.Field("arcadeRestartButton", &PauseMenu::arcadeRestartButton);
    t.Field("arcadeDisabledRestartButton", &PauseMenu::arcadeDisabledRestartButton);
    t.Field("quitButton", &PauseMenu::quitButton);
    t.Field("exitToHubButton", &PauseMenu::exitToHubButton);
    t.Field("replayTutorialButton", &PauseMenu::replayTutorialButton);
    t.Field("replayTutorialButtonFill", &PauseMenu::replayTutorialButtonFill);
    t.Field("rootOptionsMenu", &PauseMenu::rootOptionsMenu);
    t.Field("taskIndicators", &PauseMenu::taskIndicators);
    t.Field("tasksContainer", &PauseMenu::tasksContainer);
    t.Field("backButtonInvoker", &PauseMenu::backButtonInvoker);
    t.Field("tournamentButton", &PauseMenu::tournamentButton);
    t.Field("resetSaveButton", &PauseMenu::resetSaveButton);
    t.Field("tutorialMissionConfig", &PauseMenu::tutorialMissionConfig);
    t.Field("blackScreenFadeDuration", &PauseMenu::blackScreenFadeDuration);
}

void PauseMenu::Awake() {
    // The check comes before the assignment, so a second menu throws and the first one stays
    // registered.
    if (PauseMenu* existing = instance.Get(); existing != nullptr && existing != this) {
        throw Smeltry::InvalidOperationException(kMoreThanOneMessage);
    }
    instance = this;
    Smeltry::Object::DontDestroyOnLoad(GetTrellin());
    // The menu starts closed: its space, panel holder and rig stay hidden and its input off until
    // PauseAsync switches them on.
    SetPauseSpaceActive(false);
    SetPauseRigInputEnabled(false);
}

void PauseMenu::Start() {
    const auto onClick = [this](const Smeltry::Ref<Smeltry::Button>& button, void (PauseMenu::*handler)()) {
        // A button that is not set is skipped, so a menu without some of the buttons still starts.
        if (Smeltry::Button* b = button.Get()) buttonSubscriptions.Add(b->onClick.Subscribe(this, handler));
    };
    onClick(continueButton, &PauseMenu::Unpause);
    onClick(quitButton, &PauseMenu::Quit);
    onClick(exitToHubButton, &PauseMenu::ExitToHub);
    onClick(restartButton, &PauseMenu::Restart);
    // Both restart buttons run the same flow; which of them is visible is decided by the setters
    // further down.
    onClick(arcadeRestartButton, &PauseMenu::Restart);
    onClick(optionsButton, &PauseMenu::OpenOptions);
    if (Utils::HoldChargeButton* b = replayTutorialButton.Get()) {
        // The replay listens for a completed hold and not for a click, so a short press does not
        // throw away the running mission.
        buttonSubscriptions.Add(b->OnChargeCompleted.Subscribe(this, &PauseMenu::ReplayTutorial));
        b->Init(replayTutorialButtonFill.Get());
    }
}

void PauseMenu::OnDestroy() {
    // A second menu that threw in Awake also comes through here, and it must not unregister the
    // first.
    if (instance.Get() == this) instance = nullptr;
}

void PauseMenu::Pause(VrPlayerRig* playerRig) {
    // Asking again while the menu is up would fade and re-place it for nothing.
    if (isTransitioning || isOpen) return;
    // Wrapped in a reference because the rig may be destroyed during the fade; the code after the
    // await then finds null.
    PauseAsync(Smeltry::Ref<VrPlayerRig>(playerRig)).Forget(this);
}

Smeltry::Task<> PauseMenu::PauseAsync(Smeltry::Ref<VrPlayerRig> playerRig) {
    BusyScope busy(this);
    // Set before the first await, so IsOpen already answers true while the screen is still fading
    // out.
    isOpen = true;
    previousPlayerRig = playerRig;
    // The game rig's input and game time stop before the fade, so the player cannot act and the
    // game does not run on while the view darkens.
    SetInputEnabled(playerRig.Get(), false);
    SetTimePaused(true);
    Smeltry::AudioEngine::PostEvent("DIA_GLOB_PAUSE", this);
    Smeltry::AudioEngine::SetState("GamePause", "ON");

    co_await Blackscreen::Instance()->Show(blackScreenFadeDuration);
    // From here to Hide the screen is black: the panel is placed, the game rig goes off and the
    // menu's space comes on without the player seeing the change.
    if (Core::VR::Rig::VrGuiFollower* holder = pauseMenuHolder.Get()) holder->SnapPosition();
    if (VrPlayerRig* rig = previousPlayerRig.Get()) rig->GetTrellin()->SetActive(false);
    SetPauseSpaceActive(true);
    co_await Blackscreen::Instance()->Hide(blackScreenFadeDuration);

    // The menu's rig takes input only once the view is back, and the back button is armed only
    // after the panel has finished showing.
    SetPauseRigInputEnabled(true);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) co_await panel->ShowAsync();
    SetBackButtonArmed(true);
}

void PauseMenu::Unpause() {
    if (isTransitioning) return;
    UnpauseAsync().Forget(this);
}

Smeltry::Task<> PauseMenu::UnpauseAsync() {
    BusyScope busy(this);
    co_await ExitPauseMenu();
    // A copy, because ExitInstantAndUnpause does not wait for a running flow and may clear
    // previousPlayerRig during the awaits below.
    const Smeltry::Ref<VrPlayerRig> rig = previousPlayerRig;
    // The rig is switched on behind the black, before OnResume, so handlers find it active. Time
    // stays stopped until the view has faded in, so nothing happens in the game that the player
    // cannot see.
    if (rig.Get() != nullptr) rig->GetTrellin()->SetActive(true);
    OnResume.Invoke();
    co_await Blackscreen::Instance()->Hide(blackScreenFadeDuration);
    SetTimePaused(false);
    // The game rig takes its input again only once a frame has run on the restored clock.
    co_await Smeltry::NextFrame();
    SetInputEnabled(rig.Get(), true);
    previousPlayerRig = {};
    SetBackButtonArmed(false);
    // Cleared after everything else, so a caller that waits for IsOpen to turn false finds the
    // rig, the clock and the input restored.
    isOpen = false;
}

void PauseMenu::Restart() {
    if (isTransitioning) return;
    ExitAsync(Exit::Restart).Forget(this);
}

void PauseMenu::ExitToHub() {
    if (isTransitioning) return;
    ExitAsync(Exit::ExitToHub).Forget(this);
}

void PauseMenu::Quit() {
    if (isTransitioning) return;
    ExitAsync(Exit::Quit).Forget(this);
}

Smeltry::Task<> PauseMenu::ExitAsync(Exit exit) {
    // Busy until the event has gone out: a Continue or a second exit during the closing would
    // otherwise bring the game rig back during the next load, or end the session twice.
    BusyScope busy(this);
    co_await ExitPauseMenu();
    // The clock runs and the menu counts as closed before the event goes out. isTransitioning is
    // still true inside the handlers, so a Pause or another exit called directly from one is
    // dropped.
    SetTimePaused(false);
    isOpen = false;
    switch (exit) {
        case Exit::Restart:
            OnRestart.Invoke();
            break;
        case Exit::ExitToHub:
            // Cleared before the event, so handlers already see arcade mode as off. Restart leaves
            // the flag alone, and an arcade run restarts as one.
            Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(
                false);
            OnExitToHub.Invoke();
            break;
        case Exit::Quit:
            OnQuit.Invoke();
            break;
    }
}

void PauseMenu::ReplayTutorial() {
    if (isTransitioning) return;
    ReplayTutorialAsync().Forget(this);
}

Smeltry::Task<> PauseMenu::ReplayTutorialAsync() {
    // Declared outside the block so that the load can be awaited after the busy scope has ended.
    // The flag covers the closing and the start of the load; held until the load was done, it
    // would block pausing for that whole time.
    Smeltry::SharedTask<> load;
    {
        BusyScope busy(this);
        co_await ExitPauseMenu();
        SetTimePaused(false);
        isOpen = false;
        // Without a running session there is nothing to end. Otherwise the end is requested before
        // the destruction.
        if (EndSessionService* session = endSessionService.Get()) {
            session->RequestEndSession();
            session->RequestDestroySession();
        }
        Dialogue::DialogueService::RefreshSetDialogues();
        Save::SaveGameData* save = Save::SaveGameData::Instance();
        // Reset and saved before the load starts, so the tutorial mission does not begin with the
        // old progress.
        save->TutorialData().ResetAllTutorials();
        save->Save();
        load = Level::SequentialLoadAsync(tutorialMissionConfig.Get(), {});
    }
    co_await load;
}

void PauseMenu::OpenOptions() {
    // Until there is an options menu to open, the button does nothing rather than hide the panel.
    if (isTransitioning || rootOptionsMenu.Get() == nullptr) return;
    OpenOptionsAsync().Forget(this);
}

Smeltry::Task<> PauseMenu::OpenOptionsAsync() {
    {
        // Busy only while the panel hides. The options may then stay up for as long as the player
        // likes, with isOpen still true, so a new Pause is dropped there too.
        BusyScope busy(this);
        if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) co_await panel->HideAsync();
        SetBackButtonArmed(false);
    }
    // Looked up again, since the options menu may have gone away while the panel was hiding.
    if (Options::RootOptionsMenu* options = rootOptionsMenu.Get()) {
        // The callback runs at some later time, so it holds a reference and not `this`; if the
        // menu is gone by then, going back does nothing.
        const Smeltry::Ref<PauseMenu> self(this);
        options->Show([self] {
            if (PauseMenu* menu = self.Get()) menu->HandleOptionsBack();
        });
    }
}

// Reverses OpenOptionsAsync. The panel's showing is not awaited and no busy flag is set, so a
// button request is accepted while it still animates.
void PauseMenu::HandleOptionsBack() {
    SetBackButtonArmed(true);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Show();
}

// Contains no await and does not look at isTransitioning, so all the switching is done when the
// call returns. Input comes back at once, without the extra frame UnpauseAsync waits.
void PauseMenu::ExitInstantAndUnpause(bool hideBlackscreen) {
    SetPauseRigInputEnabled(false);
    // Started and not awaited: the fade goes on while the rest of this call swaps the rigs.
    if (hideBlackscreen) Blackscreen::Instance()->Hide().Forget(this);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->HideInstant();
    if (VrPlayerRig* rig = previousPlayerRig.Get()) {
        rig->GetTrellin()->SetActive(true);
        SetInputEnabled(rig, true);
    }
    previousPlayerRig = {};
    Smeltry::AudioEngine::PostEvent("DIA_GLOB_STOP", this);
    Smeltry::AudioEngine::SetState("GamePause", "OFF");
    SetPauseSpaceActive(false);
    SetTimePaused(false);
    isOpen = false;
}

Smeltry::Task<> PauseMenu::ExitPauseMenu() {
    // Input goes off first, so no menu button can be pressed while the panel hides.
    SetPauseRigInputEnabled(false);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) co_await panel->HideAsync();
    Smeltry::AudioEngine::PostEvent("DIA_GLOB_RESUME", this);
    Smeltry::AudioEngine::SetState("GamePause", "OFF");
    co_await Blackscreen::Instance()->Show(blackScreenFadeDuration);
    // Only after the screen is fully black, or the player would see the space vanish.
    SetPauseSpaceActive(false);
}

void PauseMenu::SetPauseSpaceActive(bool active) const {
    if (Core::VR::Rig::VrGuiFollower* holder = pauseMenuHolder.Get()) holder->GetTrellin()->SetActive(active);
    if (VrPlayerRig* rig = pauseMenuPlayerRig.Get()) rig->GetTrellin()->SetActive(active);
    SetObjectActive(abstractSpace.Get(), active);
}

void PauseMenu::SetPauseRigInputEnabled(bool enabled) const {
    SetInputEnabled(pauseMenuPlayerRig.Get(), enabled);
}

void PauseMenu::SetBackButtonArmed(bool armed) const {
    if (Utils::BackButtonInvoker* invoker = backButtonInvoker.Get()) invoker->SetIsActive(armed);
}

void PauseMenu::SetTimePaused(bool paused) const {
    // Without a time service the menu still opens and closes, and time is left as it is.
    if (TimeService* time = timeService.Get()) time->SetPauseState(paused);
}

void PauseMenu::SetObjectActive(Smeltry::Trellin* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void PauseMenu::SetRestartButtonEnabled(bool enabled) {
    SetButtonActive(restartButton.Get(), enabled);
}

void PauseMenu::SetArcadeRestartButtonEnabled(bool enabled) {
    SetButtonActive(arcadeRestartButton.Get(), enabled);
}

void PauseMenu::SetArcadeDisabledRestartButtonEnabled(bool enabled) {
    SetButtonActive(arcadeDisabledRestartButton.Get(), enabled);
}

void PauseMenu::SetReplayTutorialButtonEnabled(bool enabled) {
    SetButtonActive(replayTutorialButton.Get(), enabled);
}

void PauseMenu::SetQuitButtonEnabled(bool enabled) {
    SetButtonActive(quitButton.Get(), enabled);
}

void PauseMenu::SetExitToHubButtonEnabled(bool enabled) {
    SetButtonActive(exitToHubButton.Get(), enabled);
}

void PauseMenu::SetTasksPanelEnabled(bool enabled) {
    SetObjectActive(tasksContainer.Get(), enabled);
}

void PauseMenu::SetCreditsButtonEnabled(bool enabled) {
    if (Options::RootOptionsMenu* options = rootOptionsMenu.Get()) options->SetCreditsButtonEnabled(enabled);
}

void PauseMenu::SetMemoriesButtonEnabled(bool enabled) {
    if (Options::RootOptionsMenu* options = rootOptionsMenu.Get()) options->SetMemoriesButtonEnabled(enabled);
}

void PauseMenu::SetTournamentButtonEnabled(bool enabled) {
    if (Options::TournamentOption* row = tournamentButton.Get()) row->SetEnabled(enabled);
}

void PauseMenu::SetResetSaveDataButtonEnabled(bool enabled) {
    if (Options::ResetSaveOption* row = resetSaveButton.Get()) row->SetEnabled(enabled);
}

// Call this before any setting of one's own: it hides the tutorial replay and the exit to hub
// again, even if they were switched on earlier.
void PauseMenu::SetButtonsToDefaultEnabledStates() {
    SetRestartButtonEnabled(true);
    SetReplayTutorialButtonEnabled(false);
    SetQuitButtonEnabled(true);
    SetExitToHubButtonEnabled(false);
    SetTasksPanelEnabled(true);
    if (Options::RootOptionsMenu* options = rootOptionsMenu.Get()) {
        // The video options are offered on PC only; on other platforms their button is hidden.
        options->SetVideoButtonEnabled(Platform::PlatformUtility::IsPC());
    }
    SetCreditsButtonEnabled(true);
    SetMemoriesButtonEnabled(true);
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
