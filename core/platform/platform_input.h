#pragma once

namespace Grimhollow::Platform {

// The controller kinds whose maps the platform layer clears, in the order it clears them.
enum class InputControllerKind { Custom, Keyboard, Mouse, Joystick };

// What start-up needs of the input-mapping facility and the keyboard. The input room installs the
// real one (PlatformUtility::SetInput); until then start-up sees a facility that is ready at once,
// has nothing to clear and never reports a key.
class IPlatformInput {
  public:
    virtual ~IPlatformInput() = default;
    virtual bool IsReady() const = 0;
    virtual void DisableKeyboardController() = 0;
    // Clears every map of `categoryId` for the kind on the player, not only the user-assignable ones.
    virtual void ClearMapsInCategory(int playerId, int categoryId, InputControllerKind kind) = 0;
    // True in the frame in which the Escape key was released.
    virtual bool GetEscapeKeyUp() const = 0;
};

class NullPlatformInput final : public IPlatformInput {
  public:
    bool IsReady() const override { return true; }
    void DisableKeyboardController() override {}
    void ClearMapsInCategory(int, int, InputControllerKind) override {}
    bool GetEscapeKeyUp() const override { return false; }
};

}  // namespace Grimhollow::Platform
