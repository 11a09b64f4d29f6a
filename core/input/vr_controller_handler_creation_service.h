#pragma once

#include <memory>
#include <optional>

#include "core/config/external_types.h"
#include "engine/async/task.h"
#include "engine/object/lifetime_token.h"

namespace Grimhollow::Core::Input {

class AbstractVrControllerHandler;
class InputPlayer;

// What platform initialisation has found out by the time it is done: which XR runtime runs and which
// controller model the player holds.
struct XrPlatformState {
    bool isVr = false;
    bool isOculusXr = false;
    bool isOpenXr = false;
    Platform::ControllerType controllerType{};
    bool isOpenVr = false;
};

// Chooses and starts the controller handler of one input player once platform initialisation is done.
class VrControllerHandlerCreationService {
  public:
    // Called by platform initialisation when it is done; until then no handler is created. Forgotten
    // when the application quits.
    static void PublishPlatform(const XrPlatformState& state);
    static const std::optional<XrPlatformState>& PublishedPlatform();

    VrControllerHandlerCreationService();
    ~VrControllerHandlerCreationService();

    // Starts waiting for the platform; not awaited.
    void Init(InputPlayer& player);
    // A new handler for the model under the published runtime, or null. Throws
    // ArgumentOutOfRangeException for a value that names no controller model.
    std::unique_ptr<AbstractVrControllerHandler> CreateVrControllerHandler(
        Platform::ControllerType type) const;
    AbstractVrControllerHandler* Handler() const { return vrControllerHandler.get(); }

  private:
    Smeltry::Task<> InitFlow();

    InputPlayer* inputPlayer = nullptr;  // the player owns this service
    std::unique_ptr<AbstractVrControllerHandler> vrControllerHandler;
    // The service is no engine object; its wait for the platform ends with it.
    Smeltry::LifetimeToken lifetime;
};

}  // namespace Grimhollow::Core::Input
