/*
 * Turns a cancel press on the main interactor's hand into a click on the referenced button,
 * polling once per update and doing nothing on a frame where the button can't be clicked or no
 * hand input is found.
 */
#include "foundation/widgets/back_button_invoker.h"

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/vr/vr_interactor.h"
#include "core/vr/vr_player_rig.h"
#include "engine/ui/button.h"

namespace Grimhollow::Utils {

void BackButtonInvoker::Update() {
    Smeltry::Button* target = button.Get();
    if (!playerRig || !isActive || target == nullptr || !target->IsInteractable()) return;
    const Core::VR::Rig::VrInteractor* main = Core::VR::Rig::VrInteractor::MainInteractor();
    if (main == nullptr) return;
    const Core::Input::HandInput* hand = main->HandInput();
    if (hand == nullptr || !hand->GetButtonDown(Core::Input::HandActions::UI_CANCEL)) return;
    target->onClick.Invoke();
}

}  // namespace Grimhollow::Utils
