#pragma once

#include <string>

namespace Grimhollow::Utils {

// What the input-mapping facility sees, for the debug overlay when a controller misbehaves.
struct ControllerDetectionHelper {
    // One line per controller: hardware type identifier | name | hardware name.
    static std::string ControllerInfo();
    // Writes ControllerInfo to the debug overlay under "CONTROLLER".
    static void LogControllerInfo();
};

}  // namespace Grimhollow::Utils
