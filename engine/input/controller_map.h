#pragma once

#include <vector>

#include "engine/input/controller.h"

namespace Smeltry::Input {

enum class ElementType : std::int32_t { Axis = 0, Button = 1 };

// One element of a controller feeding one action.
struct ActionElementMap {
    ElementType elementType = ElementType::Button;
    int elementId = 0;
    int actionId = 0;
};

// The elements of one controller that feed actions in one category. Only enabled maps of enabled
// controllers feed their actions.
struct ControllerMap {
    int id = 0;
    int categoryId = 0;
    int layoutId = 0;
    ControllerKind controllerType = ControllerKind::Custom;
    int controllerId = 0;
    bool enabled = true;
    std::vector<ActionElementMap> elements;
};

}  // namespace Smeltry::Input
