/*
 * Selects the custom controller by this model's source id and runs the shared thumbstick feed
 * without its menu button part, which sets it apart from handlers that pass true.
 */
#include "core/input/controller_handlers/open_xr/valve_index_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

Smeltry::Input::CustomController* ValveIndexControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    // The lookup is skipped and null returned while the player has no mapping object.
    return mapping != nullptr ? mapping->GetCustomController(
                                    MapwrightConsts::CustomControllers::OpenXr_ValveIndexController::SOURCEID)
                              : nullptr;
}

void ValveIndexControllerHandler::OnInputSourceUpdate() {
    // The Index has no menu button.
    ApplyThumbstickFeed(false);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
