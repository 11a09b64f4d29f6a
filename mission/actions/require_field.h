#pragma once

#include <string>

#include "engine/object/exceptions.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// An action's authored reference that must be set: a missing one fails the step, and the node's
// action collection logs it with the field's name.
template <class T>
T& RequireField(T* value, const char* field) {
    if (value == nullptr)
        throw Smeltry::NullReferenceException(std::string("The action's ") + field + " is not set");
    return *value;
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
