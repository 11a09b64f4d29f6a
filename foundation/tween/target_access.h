#pragma once

#include <string>

#include "engine/object/exceptions.h"
#include "engine/object/ref.h"

namespace VORN::Tween::detail {

// The target a delegate tween's creation step reads its start value from. A target destroyed
// before the tween starts is reported the way the delegate expects, so it counts the tween as done.
template <class T>
T& Alive(const Smeltry::Ref<T>& target, const char* typeName) {
    T* object = target.Get();
    if (object == nullptr) {
        throw Smeltry::MissingReferenceException(
            std::string("The object of type '") + typeName +
            "' has been destroyed but you are still trying to access it.");
    }
    return *object;
}

}  // namespace VORN::Tween::detail
