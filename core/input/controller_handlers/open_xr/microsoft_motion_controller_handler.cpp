#include "core/input/controller_handlers/open_xr/microsoft_motion_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

namespace Usages = Smeltry::CommonUsages;
using Axis = MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::Axis;
using Button = MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::Button;

Smeltry::Input::CustomController* MicrosoftMotionControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    return mapping != nullptr
               ? mapping->GetCustomController(
                     MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::SOURCEID)
               : nullptr;
}

void MicrosoftMotionControllerHandler::OnInputSourceUpdate() {
    glm::vec2 pad{};
    ApplyFeatureValueToAxis(rightHandDevice, Usages::trigger, Axis::RIGHT_TRIGGER);
    ApplyFeatureValueToAxis(rightHandDevice, Usages::grip, Axis::RIGHT_GRIP);
    ApplyFeatureValueToButton(rightHandDevice, Usages::primary2DAxisClick, Button::RIGHT_THUMBSTICK_CLICK);
    if (ApplyFeatureValueToAxis2D(rightHandDevice, Usages::secondary2DAxis, Axis::RIGHT_TOUCHPAD_X,
                                  Axis::RIGHT_TOUCHPAD_Y, pad))
        ApplyTouchPadAsDpadInput(rightHandDevice, pad.x, pad.y, Usages::secondary2DAxisClick,
                                 Button::RIGHT_DPAD_LEFT, Button::RIGHT_DPAD_RIGHT, Button::RIGHT_DPAD_UP,
                                 Button::RIGHT_DPAD_DOWN);
    // Each controller's menu button feeds its own side's element.
    ApplyFeatureValueToButton(rightHandDevice, Usages::menuButton, Button::RIGHT_MENU_BUTTON);
    ApplyFeatureValueToAxis2D(rightHandDevice, Usages::primary2DAxis, Axis::RIGHT_THUMBSTICK_X,
                              Axis::RIGHT_THUMBSTICK_Y);

    ApplyFeatureValueToAxis(leftHandDevice, Usages::trigger, Axis::LEFT_TRIGGER);
    ApplyFeatureValueToAxis(leftHandDevice, Usages::grip, Axis::LEFT_GRIP);
    ApplyFeatureValueToButton(leftHandDevice, Usages::primary2DAxisClick, Button::LEFT_THUMBSTICK_CLICK);
    if (ApplyFeatureValueToAxis2D(leftHandDevice, Usages::secondary2DAxis, Axis::LEFT_TOUCHPAD_X,
                                  Axis::LEFT_TOUCHPAD_Y, pad))
        ApplyTouchPadAsDpadInput(leftHandDevice, pad.x, pad.y, Usages::secondary2DAxisClick,
                                 Button::LEFT_DPAD_LEFT, Button::LEFT_DPAD_RIGHT, Button::LEFT_DPAD_UP,
                                 Button::LEFT_DPAD_DOWN);
    ApplyFeatureValueToButton(leftHandDevice, Usages::menuButton, Button::LEFT_MENU_BUTTON);
    ApplyFeatureValueToAxis2D(leftHandDevice, Usages::primary2DAxis, Axis::LEFT_THUMBSTICK_X,
                              Axis::LEFT_THUMBSTICK_Y);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
