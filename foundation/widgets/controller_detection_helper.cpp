/*
 * Joins three fields of each controller into a newline-ended line, in the order the input mapping
 * returns them, giving an empty string when there are none; logging builds the text anew at each
 * call.
 */
#include "foundation/widgets/controller_detection_helper.h"

#include "debug/debug_canvas.h"
#include "engine/input/input_mapping.h"

namespace Grimhollow::Utils {

std::string ControllerDetectionHelper::ControllerInfo() {
    std::string info;
    for (const Smeltry::Input::Controller* controller : Smeltry::Input::InputMapping::Controllers()) {
        info += controller->hardwareTypeGuid() + " | " + controller->name() + " | " +
                controller->hardwareName() + "\n";
    }
    return info;
}

void ControllerDetectionHelper::LogControllerInfo() {
    Grimhollow::Debug::DebugCanvas::Log("CONTROLLER", ControllerInfo());
}

}  // namespace Grimhollow::Utils
