/*
 * Looks up the custom controller registered under this model's own source id and hands each update
 * to the shared thumbstick feed; the model adds no elements of its own here.
 */
#include "core/input/controller_handlers/open_xr/hp_reverb_g2_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

Smeltry::Input::CustomController* HpReverbG2ControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    // Null comes back when the player has no mapping object.
    return mapping != nullptr ? mapping->GetCustomController(
                                    MapwrightConsts::CustomControllers::OpenXr_HpReverbG2Controller::SOURCEID)
                              : nullptr;
}

void HpReverbG2ControllerHandler::OnInputSourceUpdate() {
    ApplyThumbstickFeed(true);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
