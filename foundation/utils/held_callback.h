#pragma once

#include <utility>

#include "engine/event/event.h"

namespace VORN::Utils {

// Runs the callback an object holds in `slot`, for objects whose callbacks may start them again (a
// new callback replaces the running one) or destroy them. The callback runs from a copy moved out
// of the slot and goes back after the call, also when it throws, unless `starts` moved on (a new
// start put its own in) or the object went: its destructor sets `*destroyedFlag` while a callback
// runs. Moving a small callback allocates nothing. False when the object was destroyed.
inline bool CallHeldCallback(Smeltry::Action& slot, bool*& destroyedFlag, const unsigned& starts) {
    struct Guard {
        Smeltry::Action& slot;
        bool*& destroyedFlag;
        const unsigned& starts;
        Smeltry::Action running;
        unsigned startsBefore;
        bool destroyed = false;
        bool* outerFlag = nullptr;
        ~Guard() {
            if (destroyed) {
                if (outerFlag != nullptr) *outerFlag = true;
                return;
            }
            destroyedFlag = outerFlag;
            if (starts == startsBefore) slot = std::move(running);
        }
    } guard{slot, destroyedFlag, starts, std::move(slot), starts};
    guard.outerFlag = std::exchange(destroyedFlag, &guard.destroyed);
    guard.running();
    return !guard.destroyed;
}

}  // namespace VORN::Utils
