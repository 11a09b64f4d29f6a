/*
 * Each player waits in a coroutine until the input mapping is ready, then marks itself initialised
 * and starts its own creation service, which waits in turn for the platform state before it makes
 * a controller handler. Vibration requests go to the installed controller and are dropped while
 * there is none.
 */
#include "core/input/input_player.h"

#include "core/input/vr_controller_handler_creation_service.h"
#include "engine/async/waits.h"
#include "engine/input/input_mapping.h"

namespace Grimhollow::Core::Input {

namespace {
bool MappingReady() {
    return Smeltry::Input::InputMapping::IsReady();
}
}  // namespace

InputPlayer::InputPlayer(int playerId) : playerId_(playerId) {
    Init(playerId).Forget(lifetime_);
}

InputPlayer::~InputPlayer() = default;

Smeltry::Task<> InputPlayer::Init(int playerId) {
    co_await Smeltry::WaitUntil(MappingReady);
    playerId_ = playerId;
    isInitialized_ = true;
    // The flag is already set here, so MapwrightPlayer() can answer for a handler that the service
    // starts with this player.
    creationService_ = std::make_unique<VrControllerHandlerCreationService>();
    creationService_->Init(*this);
}

Smeltry::Input::Player* InputPlayer::MapwrightPlayer() const {
    return isInitialized_ ? Smeltry::Input::InputMapping::GetPlayer(playerId_) : nullptr;
}

void InputPlayer::Vibrate(Vibration::ControllerVibrationSide side, Vibration::VibrationConfig& config) {
    if (vibrationController_) vibrationController_->Vibrate(side, config);
}

void InputPlayer::StopVibration(Vibration::ControllerVibrationSide side) {
    if (vibrationController_) vibrationController_->StopVibration(side);
}

}  // namespace Grimhollow::Core::Input
