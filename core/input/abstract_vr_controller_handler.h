#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/event/event.h"
#include "engine/xr/input_device.h"

namespace Smeltry::Input {
class CustomController;
}

namespace Grimhollow::Core::Input {

class InputPlayer;

// Copies the feature values of the two hand controllers into the player's custom controller for
// one controller model, once a frame in the input-mapping facility's input-source update.
class AbstractVrControllerHandler {
  public:
    virtual ~AbstractVrControllerHandler() = default;

    virtual void Init(InputPlayer& player);
    // The player's custom controller for this model, or null.
    virtual Smeltry::Input::CustomController* GetController(InputPlayer& player) = 0;
    virtual void OnInputSourceUpdate() = 0;
    virtual const char* ClassName() const = 0;

    const Smeltry::InputDevice& RightHandDevice() const { return rightHandDevice; }
    const Smeltry::InputDevice& LeftHandDevice() const { return leftHandDevice; }

  protected:
    void ApplyFeatureValueToButton(const Smeltry::InputDevice& device, Smeltry::InputFeatureUsage<bool> usage,
                                   int buttonId);
    void ApplyFeatureValueToAxis(const Smeltry::InputDevice& device, Smeltry::InputFeatureUsage<float> usage,
                                 int axisId);
    void ApplyFeatureValueToAxis2D(const Smeltry::InputDevice& device,
                                   Smeltry::InputFeatureUsage<glm::vec2> usage, int xAxisId, int yAxisId);
    // As above, also answering whether the read succeeded and handing out the vector read.
    bool ApplyFeatureValueToAxis2D(const Smeltry::InputDevice& device,
                                   Smeltry::InputFeatureUsage<glm::vec2> usage, int xAxisId, int yAxisId,
                                   glm::vec2& value);
    // Presses the d-pad direction the clicked pad is pushed towards; changes nothing when the click
    // cannot be read.
    void ApplyTouchPadAsDpadInput(const Smeltry::InputDevice& device, float x, float y,
                                  Smeltry::InputFeatureUsage<bool> click, int leftId, int rightId, int upId,
                                  int downId);

    // The feed of the controllers with a thumbstick, trigger, grip and face buttons.
    void ApplyThumbstickFeed(bool withLeftMenuButton);

    // Write one element of the custom controller; nothing when there is none.
    void SetButton(int id, bool pressed);
    void SetAxis(int id, float value);

    Smeltry::InputDevice rightHandDevice;
    Smeltry::InputDevice leftHandDevice;

  private:
    void OnFacilityUpdate();
    void InstallVibration();
    Smeltry::Input::CustomController* Controller() const;

    int playerId_ = 0;
    // The player owns this handler (through its creation service), so it outlives it.
    InputPlayer* player_ = nullptr;
    std::optional<int> controllerSourceId_;
    Smeltry::Subscription inputSourceUpdate_;
};

}  // namespace Grimhollow::Core::Input
