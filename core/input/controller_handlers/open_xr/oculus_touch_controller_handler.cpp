/*
 * Connects this model's source id to the thumbstick feed shared through the base class: one method
 * finds the custom controller to fill, the other runs the feed on each input update.
 */
#include "core/input/controller_handlers/open_xr/oculus_touch_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

Smeltry::Input::CustomController* OculusTouchControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    return mapping != nullptr
               ? mapping->GetCustomController(
                     MapwrightConsts::CustomControllers::OpenXr_OculusTouchController::SOURCEID)
               : nullptr;
}

void OculusTouchControllerHandler::OnInputSourceUpdate() {
    // True keeps the menu button in the feed.
    ApplyThumbstickFeed(true);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
