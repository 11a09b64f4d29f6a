/*
 * Keeps a list of update functions that may be changed from inside the functions it is calling.
 * During a tick a removal only marks the entry's index as dead, and the entry is erased once the
 * tick ends; outside a tick it is erased at once. Indices therefore stay valid while Update walks
 * the list.
 */
#include "foundation/tween/update_list.h"

#include <algorithm>

#include "engine/object/exceptions.h"

namespace VORN::Tween {

std::ptrdiff_t UpdateList::IndexOf(const UpdateFunction& function) const {
    for (std::size_t i = 0; i < updateFunctions.size(); ++i) {
        if (updateFunctions[i] == function) return static_cast<std::ptrdiff_t>(i);
    }
    // Tells callers the function is absent; a dead entry is still found and returns its index.
    return -1;
}

bool UpdateList::IsDead(std::size_t index) const {
    return std::find(deadFunctionIndices.begin(), deadFunctionIndices.end(), index) !=
           deadFunctionIndices.end();
}

bool UpdateList::Contains(const UpdateFunction& function) const {
    const std::ptrdiff_t index = IndexOf(function);
    return index >= 0 && !IsDead(static_cast<std::size_t>(index));
}

void UpdateList::Reserve(std::size_t count) {
    updateFunctions.reserve(count);
    // Every entry could be removed in one tick, so the dead list gets the same room.
    deadFunctionIndices.reserve(count);
}

void UpdateList::Add(const UpdateFunction& function) {
    const std::ptrdiff_t index = IndexOf(function);
    if (index < 0) {
        updateFunctions.push_back(function);
        return;
    }
    auto dead =
        std::find(deadFunctionIndices.begin(), deadFunctionIndices.end(), static_cast<std::size_t>(index));
    // A function removed and added again within one tick gets its old slot back, which avoids a
    // duplicate entry.
    if (dead != deadFunctionIndices.end()) {
        deadFunctionIndices.erase(dead);
        return;
    }
    throw Smeltry::InvalidOperationException("Cannot add the given function. It is already in the list");
}

void UpdateList::Remove(const UpdateFunction& function) {
    const std::ptrdiff_t index = IndexOf(function);
    if (index < 0) {
        throw Smeltry::InvalidOperationException(
            "Cannot remove the given function. It was not found in the list");
    }
    if (!isUpdating) {
        updateFunctions.erase(updateFunctions.begin() + index);
        return;
    }
    // A second removal in the same tick is ignored, so an index is listed once at most.
    if (!IsDead(static_cast<std::size_t>(index)))
        deadFunctionIndices.push_back(static_cast<std::size_t>(index));
}

void UpdateList::Sweep() {
    if (deadFunctionIndices.empty()) return;
    // Goes from the back so that erasing never shifts an index still to be visited. With A, B, C,
    // D and dead indices 1 and 3, D goes first, then B, leaving A and C.
    for (std::size_t i = updateFunctions.size(); i-- > 0;) {
        auto dead = std::find(deadFunctionIndices.begin(), deadFunctionIndices.end(), i);
        if (dead == deadFunctionIndices.end()) continue;
        deadFunctionIndices.erase(dead);
        updateFunctions.erase(updateFunctions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void UpdateList::Update(float deltaTime) {
    // A tick that throws still ends: the flag is cleared and pending removals are carried out, so
    // a tween destroyed in the meantime is never left behind in the list.
    struct TickScope {
        UpdateList& list;
        explicit TickScope(UpdateList& l) : list(l) { list.isUpdating = true; }
        ~TickScope() {
            list.isUpdating = false;
            list.Sweep();
        }
    } scope(*this);
    // The size is read once and the walk runs downwards, so functions appended during the tick are
    // first called on the next one.
    for (std::size_t i = updateFunctions.size(); i-- > 0;) {
        // An earlier callback may have removed this entry, and its target may no longer exist.
        if (IsDead(i)) continue;
        // Copied: a callback may append to the list and move its storage.
        const UpdateFunction function = updateFunctions[i];
        function(deltaTime);
    }
}

}  // namespace VORN::Tween
