/*
 * Runs the reset-save row: a press swaps the options page for a confirmation panel, back returns
 * to the page, and holding the confirm button until its bar is full wipes the save. The reset
 * hides the panel, fades to black, leaves the pause menu, resets the game data, ends any session
 * and loads the landing page. These sequences are coroutines that wait on animations, so they hold
 * a Ref to the row and check it again after waiting. The isResetting flag spans the whole reset
 * and is released on its early exit for a missing library as well as at the end.
 */
#include "ingame_ui/options/reset_save_option.h"

#include "core/loading/blackscreen.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/widgets/back_button_invoker.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

void ResetSaveOption::Describe(Smeltry::TypeBuilder<ResetSaveOption>& t) {
    // The service is injected while the other references are plain fields; it may be absent, which
    // Reset checks before using it.
    t.Inject("endMissionService", &ResetSaveOption::endMissionService);
    t.Field("button", &ResetSaveOption::button);
    t.Field("gameplaySubMenuCanvas", &ResetSaveOption::gameplaySubMenuCanvas);
    t.Field("resetSaveConfirmationCanvasAnimator", &ResetSaveOption::resetSaveConfirmationCanvasAnimator);
    t.Field("backButton", &ResetSaveOption::backButton);
    t.Field("confirmButton", &ResetSaveOption::confirmButton);
    t.Field("confirmButtonFill", &ResetSaveOption::confirmButtonFill);
    t.Field("backButtonInvoker", &ResetSaveOption::backButtonInvoker);
    t.Field("canvasGroup", &ResetSaveOption::canvasGroup);
}

// Each reference is checked on its own, so a missing button leaves the others wired.
void ResetSaveOption::Start() {
    if (Smeltry::Button* pressed = button.Get())
        subscriptions.Add(pressed->onClick.Add(this, [this] { Open(this).Forget(this); }));
    if (Smeltry::Button* back = backButton.Get())
        subscriptions.Add(back->onClick.Add(this, [this] { Close(this).Forget(this); }));
    if (Utils::HoldChargeButton* confirm = confirmButton.Get()) {
        // Hands over the fill image before the completion handler is added. Wiping the save hangs
        // on a completed charge, not on a click.
        confirm->Init(confirmButtonFill.Get());
        subscriptions.Add(confirm->OnChargeCompleted.Add(this, [this] { HandleChargeCompleted(); }));
    }
}

void ResetSaveOption::OnDestroy() {
    // The handlers capture this, so they must not outlive the row.
    subscriptions.Clear();
}

// Changes both the button's usability and the row's look; either part is skipped if its reference
// is empty.
void ResetSaveOption::SetEnabled(bool enabled) {
    if (Smeltry::Button* pressed = button.Get()) pressed->SetInteractable(enabled);
    if (Smeltry::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(enabled ? ENABLED_CANVAS_ALPHA : DISABLED_CANVAS_ALPHA);
}

void ResetSaveOption::SetInvokerActive(bool active) {
    if (Utils::BackButtonInvoker* invoker = backButtonInvoker.Get()) invoker->SetIsActive(active);
}

// Static and given a Ref by value: the coroutine keeps its own copy across each wait, and that
// copy reads as null once the row is gone. The options page is hidden before the panel appears, so
// the two do not overlap.
Smeltry::Task<> ResetSaveOption::Open(Smeltry::Ref<ResetSaveOption> self) {
    if (OptionsSubMenuCanvas* menu = self->gameplaySubMenuCanvas.Get()) co_await menu->HideAsync();
    if (self.Get() == nullptr) co_return;
    // Switched on before the panel's animation, so back already works while the panel is still
    // appearing.
    self->SetInvokerActive(true);
    if (Hub::UI::CanvasAnimator* panel = self->resetSaveConfirmationCanvasAnimator.Get())
        co_await panel->ShowAsync();
}

Smeltry::Task<> ResetSaveOption::Close(Smeltry::Ref<ResetSaveOption> self) {
    // The reverse order of Open: the invoker goes off first, so back is not handled again while
    // the panel is fading out.
    self->SetInvokerActive(false);
    if (Hub::UI::CanvasAnimator* panel = self->resetSaveConfirmationCanvasAnimator.Get())
        co_await panel->HideAsync();
    if (self.Get() == nullptr) co_return;
    if (OptionsSubMenuCanvas* menu = self->gameplaySubMenuCanvas.Get()) menu->Show();
}

// One reset at a time: a second full bar during the fade would wipe and end the session twice.
void ResetSaveOption::HandleChargeCompleted() {
    if (isResetting) return;
    isResetting = true;
    Reset(this).Forget(this);
}

// The order is what the player sees: the menu closes and the data is wiped only after the fade to
// black has been waited for.
Smeltry::Task<> ResetSaveOption::Reset(Smeltry::Ref<ResetSaveOption> self) {
    if (Hub::UI::CanvasAnimator* panel = self->resetSaveConfirmationCanvasAnimator.Get())
        co_await panel->HideAsync();
    if (self.Get() == nullptr) co_return;
    if (Core::Loading::Blackscreen* black = Core::Loading::Blackscreen::Instance()) co_await black->Show();
    // Checked after each wait, since the row may be destroyed during either animation.
    if (self.Get() == nullptr) co_return;
    if (PauseMenu* menu = PauseMenu::Instance()) menu->ExitInstantAndUnpause(true);
    // The new game is built from the library the core scene holds; without it there is nothing to
    // reset to, and leaving for the landing page would only look as if the save had been wiped.
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) {
        Smeltry::Debug::LogError("The save cannot be reset: no content library is loaded");
        // Without this the flag would stay set and later holds would be ignored.
        self->isResetting = false;
        co_return;
    }
    Save::SaveGameData::Instance()->ResetGame(*library);
    Smeltry::AudioEngine::PostEvent("RESET_SAVE_DATA");
    // Without a session (a scene opened on its own) there is nothing to end or destroy.
    if (EndSessionService* service = self->endMissionService.Get()) {
        // The session is asked to end before it is asked to be destroyed.
        service->RequestEndSession();
        service->RequestDestroySession();
    }
    // Waiting for the load keeps isResetting set until the landing page is there, so a hold
    // completed in between does nothing.
    co_await Core::Loading::LandingPageScene::LoadAsync();
    // The core scene's row outlives the change: a later hold resets again.
    if (ResetSaveOption* row = self.Get()) row->isResetting = false;
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
