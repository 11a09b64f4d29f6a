/*
 * Carries the state of two hand devices into a player's custom controller. Init looks up the
 * devices, gives the player its haptics, remembers the controller's source id and subscribes to
 * the input-source update. On an update the handler first swaps in devices that have reconnected,
 * then calls the model's OnInputSourceUpdate, which can use the Apply helpers to read a feature
 * and write it to an element by id. A read that fails writes nothing, so the element keeps its
 * last value. Writes look the controller up afresh by player and source id, so no pointer to it is
 * kept between frames.
 */
#include "core/input/abstract_vr_controller_handler.h"

#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "core/platform/xr_vibration_controller.h"
#include "engine/input/controller.h"
#include "engine/input/input_mapping.h"
#include "engine/object/debug.h"

namespace Grimhollow::Core::Input {

using Smeltry::InputDevice;
using Smeltry::InputFeatureUsage;
namespace Usages = Smeltry::CommonUsages;

namespace {
// A controller that went away and came back is a new device: follow it, or the hand would stay
// dead for the rest of the run. True when the device was replaced.
bool FollowReconnected(InputDevice& device, Smeltry::XRNode node) {
    if (device.isValid()) return false;
    InputDevice current = Smeltry::InputDevices::GetDeviceAtXRNode(node);
    // With nothing at the node yet, the old invalid device stays in place, so the next update
    // tries again.
    if (!current.isValid()) return false;
    device = current;
    return true;
}
}  // namespace

void AbstractVrControllerHandler::Init(InputPlayer& player) {
    rightHandDevice = Smeltry::InputDevices::GetDeviceAtXRNode(Smeltry::XRNode::RightHand);
    leftHandDevice = Smeltry::InputDevices::GetDeviceAtXRNode(Smeltry::XRNode::LeftHand);
    playerId_ = player.PlayerId();
    player_ = &player;
    // Needs player_ and both devices to be set already, since it passes the devices on through the
    // player.
    InstallVibration();

    Smeltry::Input::CustomController* controller = GetController(player);
    // A missing controller is logged but does not stop Init: the haptics are installed and updates
    // still arrive, while SetButton and SetAxis write nothing because the source id stays empty.
    if (controller == nullptr) {
        Smeltry::Debug::LogError(
            std::string("The input-mapping facility returned no custom controller for ") + ClassName());
    } else {
        controllerSourceId_ = controller->sourceId();
        Smeltry::Debug::Log("CustomController setup: " + controller->Description());
    }
    // Subscribed last, so that an update finds the devices, the player and the source id in place.
    // The lambda captures this, so the handler must not be moved while subscribed.
    inputSourceUpdate_ =
        Smeltry::Input::InputMapping::InputSourceUpdate().Add([this] { OnFacilityUpdate(); });
}

void AbstractVrControllerHandler::InstallVibration() {
    // The hands' haptics go through the player, to the same devices the input is read from.
    player_->SetVibrationController(
        std::make_shared<Platform::XrVibrationController>(rightHandDevice, leftHandDevice));
}

void AbstractVrControllerHandler::OnFacilityUpdate() {
    // Each hand is followed in a statement of its own. Joined directly with ||, a replaced right
    // device would skip the check of the left one.
    const bool right = FollowReconnected(rightHandDevice, Smeltry::XRNode::RightHand);
    const bool left = FollowReconnected(leftHandDevice, Smeltry::XRNode::LeftHand);
    // The vibration controller was built with the earlier devices, so a replacement needs a new
    // one. This precedes the model's update, which then reads the new device in the same frame.
    if (right || left) InstallVibration();
    OnInputSourceUpdate();
}

Smeltry::Input::CustomController* AbstractVrControllerHandler::Controller() const {
    // Empty until Init has found a controller, and for good if it found none.
    if (!controllerSourceId_) return nullptr;
    Smeltry::Input::Player* player = Smeltry::Input::InputMapping::GetPlayer(playerId_);
    return player != nullptr ? player->GetCustomController(*controllerSourceId_) : nullptr;
}

void AbstractVrControllerHandler::SetButton(int id, bool pressed) {
    if (auto* c = Controller()) c->SetButtonStateById(id, pressed);
}

void AbstractVrControllerHandler::SetAxis(int id, float value) {
    if (auto* c = Controller()) c->SetAxisValueById(id, value);
}

void AbstractVrControllerHandler::ApplyFeatureValueToButton(const InputDevice& device,
                                                            InputFeatureUsage<bool> usage, int buttonId) {
    bool value = false;
    // A failed read is not treated as "released": the button keeps the state last written to it.
    if (device.TryGetFeatureValue(usage, value)) SetButton(buttonId, value);
}

void AbstractVrControllerHandler::ApplyFeatureValueToAxis(const InputDevice& device,
                                                          InputFeatureUsage<float> usage, int axisId) {
    float value = 0.0f;
    if (device.TryGetFeatureValue(usage, value)) SetAxis(axisId, value);
}

void AbstractVrControllerHandler::ApplyFeatureValueToAxis2D(const InputDevice& device,
                                                            InputFeatureUsage<glm::vec2> usage, int xAxisId,
                                                            int yAxisId) {
    glm::vec2 value{};
    ApplyFeatureValueToAxis2D(device, usage, xAxisId, yAxisId, value);
}

bool AbstractVrControllerHandler::ApplyFeatureValueToAxis2D(const InputDevice& device,
                                                            InputFeatureUsage<glm::vec2> usage, int xAxisId,
                                                            int yAxisId, glm::vec2& value) {
    // Leaves before either axis is written, so x and y come from the same successful read.
    if (!device.TryGetFeatureValue(usage, value)) return false;
    SetAxis(xAxisId, value.x);
    SetAxis(yAxisId, value.y);
    return true;
}

void AbstractVrControllerHandler::ApplyTouchPadAsDpadInput(const InputDevice& device, float x, float y,
                                                           InputFeatureUsage<bool> click, int leftId,
                                                           int rightId, int upId, int downId) {
    bool clicked = false;
    if (!device.TryGetFeatureValue(click, clicked)) return;
    // The four directions are tested separately, so a click at (0.5, -0.6) presses right and down
    // together, and one at (0.1, 0.2) presses none. When the click ends, all four are written
    // false, which releases whatever was held.
    SetButton(leftId, clicked && x < -0.4f);
    SetButton(rightId, clicked && x > 0.4f);
    SetButton(upId, clicked && y > 0.4f);
    SetButton(downId, clicked && y < -0.4f);
}

void AbstractVrControllerHandler::ApplyThumbstickFeed(bool withLeftMenuButton) {
    using Axis = MapwrightConsts::CustomControllers::ThumbstickAxis;
    using Button = MapwrightConsts::CustomControllers::ThumbstickButton;
    // An invalid device skips its whole half, so that hand's elements hold their last values while
    // the other hand goes on.
    if (rightHandDevice.isValid()) {
        ApplyFeatureValueToAxis(rightHandDevice, Usages::trigger, Axis::RIGHT_TRIGGER);
        ApplyFeatureValueToAxis(rightHandDevice, Usages::grip, Axis::RIGHT_GRIP);
        ApplyFeatureValueToButton(rightHandDevice, Usages::primary2DAxisClick,
                                  Button::RIGHT_THUMBSTICK_CLICK);
        ApplyFeatureValueToButton(rightHandDevice, Usages::primaryButton, Button::A_BUTTON);
        ApplyFeatureValueToButton(rightHandDevice, Usages::secondaryButton, Button::B_BUTTON);
        ApplyFeatureValueToAxis2D(rightHandDevice, Usages::primary2DAxis, Axis::RIGHT_THUMBSTICK_X,
                                  Axis::RIGHT_THUMBSTICK_Y);
    }
    if (leftHandDevice.isValid()) {
        ApplyFeatureValueToAxis(leftHandDevice, Usages::trigger, Axis::LEFT_TRIGGER);
        ApplyFeatureValueToAxis(leftHandDevice, Usages::grip, Axis::LEFT_GRIP);
        ApplyFeatureValueToButton(leftHandDevice, Usages::primary2DAxisClick, Button::LEFT_THUMBSTICK_CLICK);
        ApplyFeatureValueToButton(leftHandDevice, Usages::primaryButton, Button::X_BUTTON);
        ApplyFeatureValueToButton(leftHandDevice, Usages::secondaryButton, Button::Y_BUTTON);
        // Without the flag the menu element is not written here at all, rather than written as
        // false.
        if (withLeftMenuButton)
            ApplyFeatureValueToButton(leftHandDevice, Usages::menuButton, Button::MENU_BUTTON);
        ApplyFeatureValueToAxis2D(leftHandDevice, Usages::primary2DAxis, Axis::LEFT_THUMBSTICK_X,
                                  Axis::LEFT_THUMBSTICK_Y);
    }
}

}  // namespace Grimhollow::Core::Input
