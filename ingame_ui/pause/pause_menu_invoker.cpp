/*
 * Turns a pause button press, or the loss of the headset's user or of input focus, into a call to
 * PauseMenu::Pause. Update compares this frame's state with the last one through IsPauseRequested,
 * and a request that may not open yet is kept in isPauseRequestPending.
 */
#include "ingame_ui/pause/pause_menu_invoker.h"

#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/vr/vr_player_rig.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/vendor/vendor_runtime.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

using Core::VR::Rig::VrPlayerRig;

void PauseMenuInvoker::Describe(Smeltry::TypeBuilder<PauseMenuInvoker>& t) {
    t.Inject("endSessionService", &PauseMenuInvoker::endSessionService);
    t.Field("playerRig", &PauseMenuInvoker::playerRig);
}

void PauseMenuInvoker::Awake() {
    if (playerRig.Get() != nullptr) return;
    Smeltry::Trellin* root = GetTransform()->Root()->GetTrellin();
    playerRig = root->GetComponentInChildren<VrPlayerRig>(true);
}

void PauseMenuInvoker::Update() {
    const bool userPresent = Smeltry::VendorRuntime::userPresent();
    const bool inputFocus = Smeltry::VendorRuntime::hasInputFocus();
    const bool requested = IsPauseRequested(userPresent, inputFocus);
    // Stored after the check and before the early returns, so one loss counts once: true then
    // false requests a pause, false then false does not.
    wasUserPresent = userPresent;
    hadInputFocus = inputFocus;
    if (!requested) return;
    if (!allowPause) {
        // Remembered because the change itself is no longer visible on the next frame.
        isPauseRequestPending = true;
        return;
    }
    if (PauseMenu* menu = PauseMenu::Instance()) menu->Pause(playerRig.Get());
    // Cleared even when there is no menu or Pause drops the call, so the request is not repeated.
    isPauseRequestPending = false;
}

bool PauseMenuInvoker::IsPauseRequested(bool userPresent, bool inputFocus) const {
    const EndSessionService* session = endSessionService.Get();
    if (session == nullptr || session->HasSessionEnded()) return false;
    if (isPauseRequestPending || (wasUserPresent && !userPresent) || (hadInputFocus && !inputFocus))
        return true;
    const VrPlayerRig* rig = playerRig.Get();
    const Core::Input::InputConsumer* consumer = rig != nullptr ? rig->InputConsumer() : nullptr;
    return consumer != nullptr &&
           consumer->GetButtonDown(Core::Input::MapwrightConsts::Actions::Default::PAUSE);
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
