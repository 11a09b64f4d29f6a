/*
 * Copies the state of two wands into one custom controller, whose elements are split into a right
 * and a left set. Each update runs the same FeedSide routine once per hand, paired with a table of
 * that hand's element ids, so both sides follow the same rules. The touch pad feeds its raw axes,
 * its own click and four d-pad buttons, and the menu element merges two device features.
 */
#include "core/input/controller_handlers/open_xr/htc_vive_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "engine/input/mapping_player.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

namespace Usages = Smeltry::CommonUsages;
using ViveAxis = MapwrightConsts::CustomControllers::OpenXr_HtcViveController::Axis;
using ViveButton = MapwrightConsts::CustomControllers::OpenXr_HtcViveController::Button;

namespace {
using ViveSide = HtcViveControllerHandler::ViveSide;
// The initialiser is positional and the fields are all int, so two ids in the wrong order still
// compile and feed the wrong element; keep to the field order of ViveSide.
constexpr ViveSide kRight{ViveAxis::RIGHT_TRIGGER,      ViveAxis::RIGHT_TOUCHPAD_X,
                          ViveAxis::RIGHT_TOUCHPAD_Y,   ViveButton::RIGHT_DPAD_LEFT,
                          ViveButton::RIGHT_DPAD_RIGHT, ViveButton::RIGHT_DPAD_UP,
                          ViveButton::RIGHT_DPAD_DOWN,  ViveButton::RIGHT_MENU_BUTTON,
                          ViveButton::RIGHT_GRIP,       ViveButton::RIGHT_TOUCHPAD_CLICK};
constexpr ViveSide kLeft{ViveAxis::LEFT_TRIGGER,      ViveAxis::LEFT_TOUCHPAD_X,
                         ViveAxis::LEFT_TOUCHPAD_Y,   ViveButton::LEFT_DPAD_LEFT,
                         ViveButton::LEFT_DPAD_RIGHT, ViveButton::LEFT_DPAD_UP,
                         ViveButton::LEFT_DPAD_DOWN,  ViveButton::LEFT_MENU_BUTTON,
                         ViveButton::LEFT_GRIP,       ViveButton::LEFT_TOUCHPAD_CLICK};
}  // namespace

Smeltry::Input::CustomController* HtcViveControllerHandler::GetController(InputPlayer& player) {
    Smeltry::Input::Player* mapping = player.MapwrightPlayer();
    return mapping != nullptr ? mapping->GetCustomController(
                                    MapwrightConsts::CustomControllers::OpenXr_HtcViveController::SOURCEID)
                              : nullptr;
}

void HtcViveControllerHandler::OnInputSourceUpdate() {
    FeedSide(rightHandDevice, kRight);
    FeedSide(leftHandDevice, kLeft);
}

void HtcViveControllerHandler::FeedSide(const Smeltry::InputDevice& device, const ViveSide& side) {
    ApplyFeatureValueToAxis(device, Usages::trigger, side.trigger);
    glm::vec2 pad{};
    // The d-pad is worked out only from a pad position read in this update; if the read fails, the
    // four d-pad buttons are not touched here.
    if (ApplyFeatureValueToAxis2D(device, Usages::primary2DAxis, side.padX, side.padY, pad))
        ApplyTouchPadAsDpadInput(device, pad.x, pad.y, Usages::primary2DAxisClick, side.dpadLeft,
                                 side.dpadRight, side.dpadUp, side.dpadDown);
    // Runtimes report the wand's menu button as the primary button, the menu button or both; a
    // press on either must reach the element, so one released feature cannot hide the other.
    bool primary = false;
    bool menu = false;
    const bool readPrimary = device.TryGetFeatureValue(Usages::primaryButton, primary);
    const bool readMenu = device.TryGetFeatureValue(Usages::menuButton, menu);
    // With primary true and menu false this sets the element to true; if neither feature can be
    // read, no value is written.
    if (readPrimary || readMenu) SetButton(side.menu, (readPrimary && primary) || (readMenu && menu));
    ApplyFeatureValueToButton(device, Usages::gripButton, side.grip);
    ApplyFeatureValueToButton(device, Usages::primary2DAxisClick, side.padClick);
}

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
