/*
 * Turns the state of a player's controllers into per-action values. Evaluate keeps last frame's
 * button, walks the enabled maps to build the new values, then fires the listeners whose condition
 * holds. The getters only look up what the last Evaluate left, so a device change shows after the
 * next one, and a button-down or button-up reading holds until then.
 */
#include "engine/input/mapping_player.h"

#include <algorithm>
#include <cmath>

namespace Smeltry::Input {

Player::Player(int id, std::string name, float axisButtonThreshold)
    : id_(id), name_(std::move(name)), axisButtonThreshold_(axisButtonThreshold) {}

CustomController& Player::AddCustomController(std::unique_ptr<CustomController> controller) {
    custom_.push_back(std::move(controller));
    return *custom_.back();
}

CustomController* Player::GetCustomController(int sourceId) const {
    for (const auto& c : custom_)
        if (c->sourceId() == sourceId) return c.get();
    return nullptr;
}

// The keyboard is the player's only one and answers to id 0; for a custom controller the id is its
// source id.
Controller* Player::GetController(ControllerKind kind, int controllerId) const {
    if (kind == ControllerKind::Keyboard)
        return controllerId == 0 ? const_cast<Keyboard*>(&keyboard_) : nullptr;
    if (kind == ControllerKind::Custom) return GetCustomController(controllerId);
    return nullptr;
}

// The reference points into the vector, so a later AddMap or clear can make it invalid.
// Controllers, held by unique_ptr, don't move.
ControllerMap& Player::AddMap(ControllerMap map) {
    maps_.push_back(std::move(map));
    return maps_.back();
}

void Player::ClearMapsInCategory(int categoryId, ControllerKind kind) {
    std::erase_if(maps_, [&](const ControllerMap& m) {
        return m.categoryId == categoryId && m.controllerType == kind;
    });
}

// An action gets a state when an enabled map on an enabled controller first feeds it; before that
// the getters read it as released and at zero.
const Player::ActionState* Player::Find(int actionId) const {
    auto it = actions_.find(actionId);
    return it != actions_.end() ? &it->second : nullptr;
}

bool Player::GetButton(int actionId) const {
    const ActionState* s = Find(actionId);
    return s != nullptr && s->button;
}

bool Player::GetButtonDown(int actionId) const {
    const ActionState* s = Find(actionId);
    return s != nullptr && s->button && !s->previous;
}

bool Player::GetButtonUp(int actionId) const {
    const ActionState* s = Find(actionId);
    return s != nullptr && !s->button && s->previous;
}

float Player::GetAxis(int actionId) const {
    return GetAxisRaw(actionId);
}

float Player::GetAxisRaw(int actionId) const {
    const ActionState* s = Find(actionId);
    return s != nullptr ? s->axis : 0.0f;
}

void Player::AddInputEventDelegate(const InputActionDelegate& callback, UpdateLoopType loop,
                                   InputActionEventType type, int actionId) {
    if (!callback) return;
    listeners_.push_back(Listener{callback, loop, type, actionId});
}

void Player::RemoveInputEventDelegate(const InputActionDelegate& callback, UpdateLoopType loop,
                                      InputActionEventType type, int actionId) {
    // Takes out the first match only, so a callback added twice needs removing twice.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.callback == callback && l.loop == loop && l.type == type && l.actionId == actionId;
    });
    if (it != listeners_.end()) listeners_.erase(it);
}

void Player::Evaluate() {
    // Every known action is reset, even one no map feeds now. An action held when its only map is
    // disabled or removed therefore reads as released this frame.
    for (auto& [id, state] : actions_) {
        state.previous = state.button;
        state.button = false;
        state.axis = 0.0f;
    }
    for (const ControllerMap& map : maps_) {
        if (!map.enabled) continue;
        const Controller* controller = GetController(map.controllerType, map.controllerId);
        if (controller == nullptr || !controller->enabled()) continue;
        for (const ActionElementMap& element : map.elements) {
            ActionState& state = actions_[element.actionId];
            float value = 0.0f;
            bool pressed = false;
            if (element.elementType == ElementType::Button) {
                pressed = controller->GetButtonById(element.elementId);
                value = pressed ? 1.0f : 0.0f;
            } else {
                value = controller->GetAxisById(element.elementId);
                // Compares the size of the push, so with a threshold of 0.5 both 0.5 and -0.75
                // press; the signed value is kept for the axis.
                pressed = std::fabs(value) >= axisButtonThreshold_;
            }
            // Several elements on one action: the one pushed furthest speaks for it.
            if (std::fabs(value) > std::fabs(state.axis)) state.axis = value;
            // One pressed element is enough, whichever one sets the axis. Elements at 0.75 and
            // then -1.0 give an axis of -1.0; a later 1.0 only ties, so -1.0 stays.
            state.button = state.button || pressed;
        }
    }

    // Callbacks may add or remove callbacks; they take effect from the next frame.
    const std::vector<Listener> listeners = listeners_;
    // Runs after all the maps, so a callback sees the action's finished values for the frame.
    for (const Listener& l : listeners) {
        const ActionState* s = Find(l.actionId);
        if (s == nullptr) continue;
        bool fire = false;
        switch (l.type) {
            case InputActionEventType::ButtonJustPressed:
                fire = s->button && !s->previous;
                break;
            case InputActionEventType::ButtonPressed:
                fire = s->button;
                break;
            case InputActionEventType::ButtonJustReleased:
                fire = !s->button && s->previous;
                break;
            case InputActionEventType::AxisActive:
                fire = s->axis != 0.0f;
                break;
        }
        if (fire) l.callback(InputActionEventData{id_, l.actionId, l.type, s->button, s->axis});
    }
}

}  // namespace Smeltry::Input
