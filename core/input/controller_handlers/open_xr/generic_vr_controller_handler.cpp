/*
 * Picks the mapping layer's custom controller by the generic OpenXR source id and fills it through
 * the base class's shared thumbstick feed, with the menu button included.
 */
#include "core/input/controller_handlers/open_xr/generic_vr_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

Smeltry::Input::CustomController* GenericVrControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    // A player without a mapping object yields null, so callers must allow for it.
    return mapping != nullptr ? mapping->GetCustomController(
                                    MapwrightConsts::CustomControllers::OpenXr_GenericVrController::SOURCEID)
                              : nullptr;
}

void GenericVrControllerHandler::OnInputSourceUpdate() {
    ApplyThumbstickFeed(true);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
