#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Smeltry::Input {

// The kinds of controller a player can hold; maps are kept and cleared by kind.
enum class ControllerKind : std::int32_t { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };
const char* ControllerKindName(ControllerKind kind) noexcept;

// A source of button and axis values. A disabled controller contributes nothing to actions.
class Controller {
  public:
    Controller(ControllerKind kind, int id, std::string name)
        : kind_(kind), id_(id), name_(std::move(name)) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    ControllerKind type() const { return kind_; }
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // What the device reports about itself. Nothing is attached headlessly, so the hardware name
    // is the controller's own and only a custom controller has a type identifier (its definition's).
    const std::string& hardwareName() const { return name_; }
    virtual std::string hardwareTypeGuid() const { return {}; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // False for elements the controller does not have.
    virtual bool GetButtonById(int elementId) const = 0;
    virtual float GetAxisById(int elementId) const = 0;

  private:
    ControllerKind kind_;
    int id_;
    std::string name_;
    bool enabled_ = true;
};

// The keyboard: keys by key code, all released until set. The desktop keyboard's keys (KeyState)
// count as pressed too.
class Keyboard : public Controller {
  public:
    Keyboard() : Controller(ControllerKind::Keyboard, 0, "Keyboard") {}
    void SetKey(int keyCode, bool pressed) { keys_[keyCode] = pressed; }
    bool GetButtonById(int keyCode) const override;
    float GetAxisById(int keyCode) const override { return GetButtonById(keyCode) ? 1.0f : 0.0f; }

  private:
    std::map<int, bool> keys_;
};

// One element of a custom controller's definition.
struct CustomControllerElement {
    int id = 0;
    std::string name;
};

// A controller the game defines and feeds itself, one element at a time by element id.
class CustomController : public Controller {
  public:
    CustomController(int sourceId, std::string name, std::string typeGuid,
                     const std::map<int, std::string>& axes, const std::map<int, std::string>& buttons);

    int sourceId() const { return id(); }
    const std::string& typeGuid() const { return typeGuid_; }
    std::string hardwareTypeGuid() const override { return typeGuid_; }
    // Name, source id and element counts, for logs.
    std::string Description() const;

    int axisCount() const { return static_cast<int>(axes_.size()); }
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    bool HasAxis(int elementId) const { return axes_.contains(elementId); }
    bool HasButton(int elementId) const { return buttons_.contains(elementId); }

    // Setting an element the definition lacks does nothing and answers false.
    bool SetAxisValueById(int elementId, float value);
    bool SetButtonStateById(int elementId, bool pressed);

    bool GetButtonById(int elementId) const override;
    float GetAxisById(int elementId) const override;

  private:
    struct Axis {
        std::string name;
        float value = 0.0f;
    };
    struct Button {
        std::string name;
        bool pressed = false;
    };
    std::string typeGuid_;
    std::map<int, Axis> axes_;
    std::map<int, Button> buttons_;
};

}  // namespace Smeltry::Input
