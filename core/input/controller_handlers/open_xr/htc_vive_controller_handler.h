/*
 * Declares the handler that feeds both wands through one private routine, given a device and the
 * ViveSide ids for that hand.
 */
#pragma once

#include "core/input/abstract_vr_controller_handler.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {

class HtcViveControllerHandler : public AbstractVrControllerHandler {
  public:
    Smeltry::Input::CustomController* GetController(InputPlayer& player) override;
    void OnInputSourceUpdate() override;
    const char* ClassName() const override { return "HtcViveControllerHandler"; }

    // The element ids one controller feeds.
    struct ViveSide {
        // The tables in the source file fill these by position, so reordering them means
        // reordering both tables.
        int trigger, padX, padY, dpadLeft, dpadRight, dpadUp, dpadDown, menu, grip, padClick;
    };

  private:
    void FeedSide(const Smeltry::InputDevice& device, const ViveSide& side);
};

}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
