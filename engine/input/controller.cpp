/*
 * Answers button and axis values by element id for the keyboard and for custom controllers. A
 * custom controller's elements are fixed when it is built, all at rest; its setters change only
 * those, and its getters read an unknown id as released or 0.
 */
#include "engine/input/controller.h"

#include <fmt/format.h>

#include "engine/input/key_state.h"

namespace Smeltry::Input {

const char* ControllerKindName(ControllerKind kind) noexcept {
    switch (kind) {
        case ControllerKind::Keyboard:
            return "Keyboard";
        case ControllerKind::Mouse:
            return "Mouse";
        case ControllerKind::Joystick:
            return "Joystick";
        case ControllerKind::Custom:
            return "Custom";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

bool Keyboard::GetButtonById(int keyCode) const {
    auto it = keys_.find(keyCode);
    // Either source is enough: a key set to false here still reads as pressed while KeyState
    // reports it down.
    return (it != keys_.end() && it->second) || KeyState::GetKey(keyCode);
}

// The source id is handed to the base as the controller's id, so id() and sourceId() agree.
CustomController::CustomController(int sourceId, std::string name, std::string typeGuid,
                                   const std::map<int, std::string>& axes,
                                   const std::map<int, std::string>& buttons)
    : Controller(ControllerKind::Custom, sourceId, std::move(name)), typeGuid_(std::move(typeGuid)) {
    for (const auto& [id, elementName] : axes) axes_[id] = Axis{elementName, 0.0f};
    for (const auto& [id, elementName] : buttons) buttons_[id] = Button{elementName, false};
}

std::string CustomController::Description() const {
    return fmt::format("{} (source id {}, type {}, {} axes, {} buttons)", name(), sourceId(), typeGuid_,
                       axes_.size(), buttons_.size());
}

bool CustomController::SetAxisValueById(int elementId, float value) {
    // Looked up with find, since indexing the map would add the unknown id as a new element and
    // raise axisCount(). The value is stored as given, without clamping.
    auto it = axes_.find(elementId);
    if (it == axes_.end()) return false;
    it->second.value = value;
    return true;
}

bool CustomController::SetButtonStateById(int elementId, bool pressed) {
    auto it = buttons_.find(elementId);
    if (it == buttons_.end()) return false;
    it->second.pressed = pressed;
    return true;
}

bool CustomController::GetButtonById(int elementId) const {
    auto it = buttons_.find(elementId);
    return it != buttons_.end() && it->second.pressed;
}

float CustomController::GetAxisById(int elementId) const {
    auto it = axes_.find(elementId);
    return it != axes_.end() ? it->second.value : 0.0f;
}

}  // namespace Smeltry::Input
