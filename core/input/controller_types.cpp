/*
 * Turns a controller type into text for logs through a fixed table of values.
 */
#include "core/input/controller_types.h"

namespace Grimhollow::Core::Input::ControllerTypes {

std::string Name(ControllerType type) {
    // Switching on the integer lets values without a name reach the default branch, where 7
    // becomes the text 7.
    switch (static_cast<int>(type)) {
        case 0:
            return "Unknown";
        case 1:
            return "OculusTouch";
        case 2:
            return "HtcVive";
        case 3:
            return "HtcViveCosmos";
        case 4:
            return "ValveIndex";
        case 5:
            return "HpReverbG2";
        case 6:
            return "MicrosoftMotionControlller";
        case 255:
            return "NotApplicable";
        default:
            return std::to_string(static_cast<int>(type));
    }
}

}  // namespace Grimhollow::Core::Input::ControllerTypes
