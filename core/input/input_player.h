#pragma once

#include <memory>

#include "core/input/vibration_control.h"
#include "engine/async/task.h"
#include "engine/object/lifetime_token.h"

namespace Smeltry::Input {
class Player;
}

namespace Grimhollow::Core::Input {

class VrControllerHandlerCreationService;

// One player's input: its input-mapping player once the facility is ready, and the vibration
// controller its controller handler installs.
class InputPlayer {
  public:
    // Starts waiting for the input-mapping facility at once.
    explicit InputPlayer(int playerId);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    int PlayerId() const { return playerId_; }
    bool IsInitialized() const { return isInitialized_; }
    // Null until initialised, or once the facility has stopped.
    Smeltry::Input::Player* MapwrightPlayer() const;

    Vibration::IVibrationControl* VibrationController() const { return vibrationController_.get(); }
    void SetVibrationController(std::shared_ptr<Vibration::IVibrationControl> controller) {
        vibrationController_ = std::move(controller);
    }
    VrControllerHandlerCreationService* CreationService() const { return creationService_.get(); }

    void Vibrate(Vibration::ControllerVibrationSide side, Vibration::VibrationConfig& config);
    void StopVibration(Vibration::ControllerVibrationSide side);

  private:
    Smeltry::Task<> Init(int playerId);

    int playerId_;
    bool isInitialized_ = false;
    std::shared_ptr<Vibration::IVibrationControl> vibrationController_;
    std::unique_ptr<VrControllerHandlerCreationService> creationService_;
    // The player is no engine object; its wait for the facility ends with it.
    Smeltry::LifetimeToken lifetime_;
};

}  // namespace Grimhollow::Core::Input
