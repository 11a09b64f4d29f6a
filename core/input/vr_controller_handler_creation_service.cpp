/*
 * Connects platform initialisation with the input players. One process-wide slot holds the
 * published XR state; each service waits for it in its own coroutine, then builds, stores and
 * starts a handler. The runtime is judged before the controller model. Init may come before or
 * after PublishPlatform, since the wait only asks whether the slot is filled.
 */
#include "core/input/vr_controller_handler_creation_service.h"

#include "core/input/controller_handlers/oculus_vr/oculus_touch_controller_handler.h"
#include "core/input/controller_handlers/open_xr/generic_vr_controller_handler.h"
#include "core/input/controller_handlers/open_xr/hp_reverb_g2_controller_handler.h"
#include "core/input/controller_handlers/open_xr/htc_vive_controller_handler.h"
#include "core/input/controller_handlers/open_xr/microsoft_motion_controller_handler.h"
#include "core/input/controller_handlers/open_xr/oculus_touch_controller_handler.h"
#include "core/input/controller_handlers/open_xr/valve_index_controller_handler.h"
#include "core/input/controller_types.h"
#include "core/input/input_player.h"
#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Core::Input {

namespace {
struct PlatformSlot {
    std::optional<XrPlatformState> state;
    Smeltry::Subscription quitHook;
};
PlatformSlot& Slot() {
    static PlatformSlot slot;
    return slot;
}
bool PlatformPublished() {
    return Slot().state.has_value();
}
}  // namespace

// Publishing again overwrites the state, but a service that has passed its wait keeps the handler
// it made, because its flow runs only once per Init.
void VrControllerHandlerCreationService::PublishPlatform(const XrPlatformState& state) {
    Slot().state = state;
    Slot().quitHook = Smeltry::Application::Quitting().Add([] { Slot().state.reset(); });
}

const std::optional<XrPlatformState>& VrControllerHandlerCreationService::PublishedPlatform() {
    return Slot().state;
}

VrControllerHandlerCreationService::VrControllerHandlerCreationService() = default;
VrControllerHandlerCreationService::~VrControllerHandlerCreationService() = default;

void VrControllerHandlerCreationService::Init(InputPlayer& player) {
    inputPlayer = &player;
    InitFlow().Forget(lifetime);
}

Smeltry::Task<> VrControllerHandlerCreationService::InitFlow() {
    co_await Smeltry::WaitUntil(PlatformPublished);
    // Copied, so the flow keeps no reference into a slot that quitting empties.
    const XrPlatformState state = *Slot().state;
    if (!state.isVr) co_return;
    vrControllerHandler = CreateVrControllerHandler(state.controllerType);
    if (vrControllerHandler) {
        Smeltry::Debug::Log(std::string("Created: ") + vrControllerHandler->ClassName());
        // The handler is stored before it is started, so Handler() already returns it during its
        // own Init.
        vrControllerHandler->Init(*inputPlayer);
    }
}

std::unique_ptr<AbstractVrControllerHandler> VrControllerHandlerCreationService::CreateVrControllerHandler(
    Platform::ControllerType type) const {
    namespace OpenXr = ControllerHandlers::OpenXr;
    // Before publication the default state has both runtime flags false, so a direct call logs the
    // error and returns null.
    const XrPlatformState state = Slot().state.value_or(XrPlatformState{});
    // This runtime overrides the model: even HtcVive gets the Oculus Touch handler here.
    if (state.isOculusXr)
        return std::make_unique<ControllerHandlers::OculusVr::OculusTouchControllerHandler>();
    if (!state.isOpenXr) {
        Smeltry::Debug::LogError("No controller handler designated for device type: " +
                                 ControllerTypes::Name(type));
        return nullptr;
    }
    switch (static_cast<int>(type)) {
        case static_cast<int>(ControllerTypes::Unknown):
        case static_cast<int>(ControllerTypes::HtcViveCosmos):
            return std::make_unique<OpenXr::GenericVrControllerHandler>();
        case static_cast<int>(ControllerTypes::OculusTouch):
            return std::make_unique<OpenXr::OculusTouchControllerHandler>();
        case static_cast<int>(ControllerTypes::HtcVive):
            return std::make_unique<OpenXr::HtcViveControllerHandler>();
        case static_cast<int>(ControllerTypes::ValveIndex):
            return std::make_unique<OpenXr::ValveIndexControllerHandler>();
        case static_cast<int>(ControllerTypes::HpReverbG2):
            return std::make_unique<OpenXr::HpReverbG2ControllerHandler>();
        case static_cast<int>(ControllerTypes::MicrosoftMotionControlller):
            return std::make_unique<OpenXr::MicrosoftMotionControllerHandler>();
        // Under OpenXR, NotApplicable ends here. With neither runtime flag set, the same value
        // would have returned null above. When InitFlow made the call, the exception leaves it
        // before a handler is stored.
        default:
            throw Smeltry::ArgumentOutOfRangeException("type");
    }
}

}  // namespace Grimhollow::Core::Input
