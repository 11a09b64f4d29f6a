/*
 * Declares a handler that supplies the controller lookup, the choice of feed and the class name,
 * and leaves the feeding itself to its base class.
 */
#pragma once

#include "core/input/abstract_vr_controller_handler.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

class ValveIndexControllerHandler : public AbstractVrControllerHandler {
  public:
    Smeltry::Input::CustomController* GetController(InputPlayer& player) override;
    void OnInputSourceUpdate() override;
    const char* ClassName() const override { return "ValveIndexControllerHandler"; }
};

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
