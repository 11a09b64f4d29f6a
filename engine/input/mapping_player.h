#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/controller_map.h"

namespace Smeltry::Input {

enum class UpdateLoopType : std::int32_t { Update = 0 };

// When an action event callback runs: once on the frame a button goes down or up, every frame it
// is held, or every frame an axis is away from zero.
enum class InputActionEventType : std::int32_t {
    ButtonJustPressed = 0,
    ButtonPressed = 1,
    ButtonJustReleased = 2,
    AxisActive = 3,
};

struct InputActionEventData {
    int playerId = 0;
    int actionId = 0;
    InputActionEventType eventType = InputActionEventType::ButtonJustPressed;
    bool button = false;
    float axis = 0.0f;
};

// A callback with an identity, so the one added can be removed again.
class InputActionDelegate {
  public:
    InputActionDelegate() = default;
    explicit InputActionDelegate(std::function<void(const InputActionEventData&)> fn)
        : fn_(std::make_shared<std::function<void(const InputActionEventData&)>>(std::move(fn))) {}
    void operator()(const InputActionEventData& data) const {
        if (fn_ && *fn_) (*fn_)(data);
    }
    bool operator==(const InputActionDelegate& other) const { return fn_ == other.fn_; }
    explicit operator bool() const { return fn_ && *fn_; }

  private:
    std::shared_ptr<std::function<void(const InputActionEventData&)>> fn_;
};

// One player of the input-mapping facility: its controllers, its maps and the action values
// worked out from them once a frame.
class Player {
  public:
    Player(int id, std::string name, float axisButtonThreshold);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int id() const { return id_; }
    const std::string& name() const { return name_; }

    Keyboard& keyboard() { return keyboard_; }
    CustomController& AddCustomController(std::unique_ptr<CustomController> controller);
    // Null when the player holds no custom controller with that source id.
    CustomController* GetCustomController(int sourceId) const;
    const std::vector<std::unique_ptr<CustomController>>& customControllers() const { return custom_; }
    // Null when the player holds no such controller.
    Controller* GetController(ControllerKind kind, int controllerId) const;

    ControllerMap& AddMap(ControllerMap map);
    std::vector<ControllerMap>& maps() { return maps_; }
    const std::vector<ControllerMap>& maps() const { return maps_; }
    // Removes the maps of that category held for controllers of that kind.
    void ClearMapsInCategory(int categoryId, ControllerKind kind);

    bool GetButton(int actionId) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(int actionId) const;
    float GetAxis(int actionId) const;
    float GetAxisRaw(int actionId) const;

    void AddInputEventDelegate(const InputActionDelegate& callback, UpdateLoopType loop,
                               InputActionEventType type, int actionId);
    void RemoveInputEventDelegate(const InputActionDelegate& callback, UpdateLoopType loop,
                                  InputActionEventType type, int actionId);

    // Works the frame's action values out of the controllers and raises action events. Called by
    // the facility after its input-source update.
    void Evaluate();

  private:
    struct ActionState {
        bool button = false;
        bool previous = false;
        float axis = 0.0f;
    };
    struct Listener {
        InputActionDelegate callback;
        UpdateLoopType loop;
        InputActionEventType type;
        int actionId;
    };
    const ActionState* Find(int actionId) const;

    int id_;
    std::string name_;
    float axisButtonThreshold_;
    Keyboard keyboard_;
    std::vector<std::unique_ptr<CustomController>> custom_;
    std::vector<ControllerMap> maps_;
    std::map<int, ActionState> actions_;
    std::vector<Listener> listeners_;
};

}  // namespace Smeltry::Input
