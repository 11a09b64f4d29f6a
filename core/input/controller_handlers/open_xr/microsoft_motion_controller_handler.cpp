/*
 * Copies two controllers that have both a thumbstick and a touch pad into one custom controller.
 * The stick is the primary 2D axis and the pad the secondary one, so the d-pad buttons come from
 * the pad while the stick feeds only its axes and click. OnInputSourceUpdate works through the
 * right hand and then the left with the same set of features, each going to elements of its own
 * side.
 */
#include "core/input/controller_handlers/open_xr/microsoft_motion_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

namespace Usages = Smeltry::CommonUsages;
using MotionAxis = MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::Axis;
using MotionButton = MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::Button;

Smeltry::Input::CustomController* MicrosoftMotionControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    // Null when the player has no mapping object.
    return mapping != nullptr
               ? mapping->GetCustomController(
                     MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController::SOURCEID)
               : nullptr;
}

void MicrosoftMotionControllerHandler::OnInputSourceUpdate() {
    glm::vec2 pad{};
    ApplyFeatureValueToAxis(rightHandDevice, Usages::trigger, MotionAxis::RIGHT_TRIGGER);
    ApplyFeatureValueToAxis(rightHandDevice, Usages::grip, MotionAxis::RIGHT_GRIP);
    ApplyFeatureValueToButton(rightHandDevice, Usages::primary2DAxisClick,
                              MotionButton::RIGHT_THUMBSTICK_CLICK);
    // The d-pad needs a position from this very read: with (-0.5, 0) and the pad clicked,
    // RIGHT_DPAD_LEFT is pressed. On a failed read the d-pad step is skipped and nothing here
    // writes its four buttons.
    if (ApplyFeatureValueToAxis2D(rightHandDevice, Usages::secondary2DAxis, MotionAxis::RIGHT_TOUCHPAD_X,
                                  MotionAxis::RIGHT_TOUCHPAD_Y, pad))
        ApplyTouchPadAsDpadInput(rightHandDevice, pad.x, pad.y, Usages::secondary2DAxisClick,
                                 MotionButton::RIGHT_DPAD_LEFT, MotionButton::RIGHT_DPAD_RIGHT,
                                 MotionButton::RIGHT_DPAD_UP, MotionButton::RIGHT_DPAD_DOWN);
    // Each controller's menu button feeds its own side's element.
    ApplyFeatureValueToButton(rightHandDevice, Usages::menuButton, MotionButton::RIGHT_MENU_BUTTON);
    // No pad argument is passed, since the stick's position is not needed afterwards.
    ApplyFeatureValueToAxis2D(rightHandDevice, Usages::primary2DAxis, MotionAxis::RIGHT_THUMBSTICK_X,
                              MotionAxis::RIGHT_THUMBSTICK_Y);

    ApplyFeatureValueToAxis(leftHandDevice, Usages::trigger, MotionAxis::LEFT_TRIGGER);
    ApplyFeatureValueToAxis(leftHandDevice, Usages::grip, MotionAxis::LEFT_GRIP);
    ApplyFeatureValueToButton(leftHandDevice, Usages::primary2DAxisClick,
                              MotionButton::LEFT_THUMBSTICK_CLICK);
    // The vector is shared with the right hand and may still hold its position, so it must be used
    // only after the left read succeeds.
    if (ApplyFeatureValueToAxis2D(leftHandDevice, Usages::secondary2DAxis, MotionAxis::LEFT_TOUCHPAD_X,
                                  MotionAxis::LEFT_TOUCHPAD_Y, pad))
        ApplyTouchPadAsDpadInput(leftHandDevice, pad.x, pad.y, Usages::secondary2DAxisClick,
                                 MotionButton::LEFT_DPAD_LEFT, MotionButton::LEFT_DPAD_RIGHT,
                                 MotionButton::LEFT_DPAD_UP, MotionButton::LEFT_DPAD_DOWN);
    ApplyFeatureValueToButton(leftHandDevice, Usages::menuButton, MotionButton::LEFT_MENU_BUTTON);
    ApplyFeatureValueToAxis2D(leftHandDevice, Usages::primary2DAxis, MotionAxis::LEFT_THUMBSTICK_X,
                              MotionAxis::LEFT_THUMBSTICK_Y);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
