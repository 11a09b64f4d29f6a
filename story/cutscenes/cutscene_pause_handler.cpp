/*
 * Swaps the game's pause menu for the cutscene's own while a cutscene plays. Start subscribes to
 * the control and the skip button and then disables the component; the control's started and
 * stopped events turn it on and off and do the opposite to the game's invoker. While enabled,
 * Update polls for a pause request, and Pause and Resume change the menu, the control and the
 * blackout together.
 */
#include "story/cutscenes/cutscene_pause_handler.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/widgets/hold_charge_button.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "story/cutscenes/cutscene_control.h"

namespace Grimhollow::Cutscene {

void CutscenePauseHandler::Describe(Smeltry::TypeBuilder<CutscenePauseHandler>& t) {
    t.Inject("playerInputConsumerAccessService", &CutscenePauseHandler::playerInputConsumerAccessService);
    t.Inject("playerPauseMenuInvokerAccessService",
             &CutscenePauseHandler::playerPauseMenuInvokerAccessService);
    t.Field("pauseMenu", &CutscenePauseHandler::pauseMenu);
    t.Field("cutsceneControl", &CutscenePauseHandler::cutsceneControl);
    t.Field("skipButton", &CutscenePauseHandler::skipButton);
    t.Field("skipFill", &CutscenePauseHandler::skipFill);
}

void CutscenePauseHandler::Start() {
    if (CutsceneControl* control = cutsceneControl.Get()) {
        subscriptions.Add(control->OnCutsceneStarted.Subscribe(this, &CutscenePauseHandler::HandleStarted));
        subscriptions.Add(control->OnCutsceneStopped.Subscribe(this, &CutscenePauseHandler::HandleStopped));
    }
    if (Utils::HoldChargeButton* button = skipButton.Get()) {
        button->Init(skipFill.Get());
        subscriptions.Add(button->OnChargeCompleted.Subscribe(this, &CutscenePauseHandler::HandleSkip));
    }
    // The subscriptions still deliver while the component is disabled, which lets HandleStarted
    // turn it on.
    SetEnabled(false);
}

void CutscenePauseHandler::SetInvokerEnabled(bool enabled) const {
    const Gameplay::IPlayerPauseMenuInvokerAccessService* access = playerPauseMenuInvokerAccessService.Get();
    if (Gameplay::UI::PauseMenu::PauseMenuInvoker* invoker =
            access != nullptr ? access->PauseMenuInvoker() : nullptr)
        invoker->SetEnabled(enabled);
}

void CutscenePauseHandler::SetBlackout(float opacity) {
    Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    // The duration of 0 asks for the opacity without a gradual fade. The fade is a task, started
    // here and not awaited.
    if (Core::Cameras::CameraBlackout* blackout = camera != nullptr ? camera->CameraBlackout() : nullptr)
        blackout->FadeOpacity(opacity, 0.0f).Forget(blackout);
}

void CutscenePauseHandler::HandleStarted() {
    SetEnabled(true);
    SetInvokerEnabled(false);
}

void CutscenePauseHandler::Update() {
    const Gameplay::IPlayerPauseMenuInvokerAccessService* access = playerPauseMenuInvokerAccessService.Get();
    const Gameplay::UI::PauseMenu::PauseMenuInvoker* invoker =
        access != nullptr ? access->PauseMenuInvoker() : nullptr;
    // HandleStarted disabled the invoker, yet its pause flag is still read here. While the flag
    // stays set, Pause repeats each frame and only asks for the same states again.
    if (invoker != nullptr && invoker->IsPauseInvoked()) Pause();
}

void CutscenePauseHandler::Pause() {
    if (Smeltry::Trellin* menu = pauseMenu.Get()) menu->SetActive(true);
    if (CutsceneControl* control = cutsceneControl.Get()) control->Pause();
    SetBlackout(kPausedBlackout);
}

void CutscenePauseHandler::Resume() {
    if (Smeltry::Trellin* menu = pauseMenu.Get()) menu->SetActive(false);
    if (CutsceneControl* control = cutsceneControl.Get()) control->Resume();
    SetBlackout(0.0f);
}

void CutscenePauseHandler::HandleSkip() {
    if (Smeltry::Trellin* menu = pauseMenu.Get()) menu->SetActive(false);
    // EndPlayback restores the time scale and raises OnCutsceneStopped, so HandleStopped runs
    // inside this call and gives the game's pause menu back.
    if (CutsceneControl* control = cutsceneControl.Get()) control->EndPlayback();
}

void CutscenePauseHandler::HandleStopped() {
    // Reached both from a skip, where the menu is already hidden, and from an end at full length.
    if (Smeltry::Trellin* menu = pauseMenu.Get()) menu->SetActive(false);
    SetInvokerEnabled(true);
    SetEnabled(false);
}

}  // namespace Grimhollow::Cutscene
