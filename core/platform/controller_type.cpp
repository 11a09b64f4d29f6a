/*
 * Maps each controller type to a fixed string with static lifetime, so callers may keep the
 * pointer.
 */
#include "core/platform/controller_type.h"

namespace Grimhollow::Platform {

const char* ControllerTypeName(ControllerType type) noexcept {
    switch (type) {
        // There is no default case, which lets compilers warn when a new enumerator lacks a name.
        case ControllerType::Unknown:
            return "Unknown";
        case ControllerType::OculusTouch:
            return "OculusTouch";
        case ControllerType::HtcVive:
            return "HtcVive";
        case ControllerType::HtcViveCosmos:
            return "HtcViveCosmos";
        case ControllerType::ValveIndex:
            return "ValveIndex";
        case ControllerType::HpReverbG2:
            return "HpReverbG2";
        case ControllerType::MicrosoftMotionControlller:
            return "MicrosoftMotionControlller";
        case ControllerType::NotApplicable:
            return "NotApplicable";
    }
    // Reached by integers cast to the enum that match no enumerator, such as 7.
    return "Unknown";
}

}  // namespace Grimhollow::Platform
