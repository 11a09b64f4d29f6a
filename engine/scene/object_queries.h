#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace Smeltry {

// Visits every component of the loaded scenes in the engine's fixed query order: scene load order
// (the surviving-objects scene last), depth first through each hierarchy, components in order.
// Components of inactive objects are visited only when asked for. The visitor must not change the
// hierarchy; collect first and act after.
void ForEachLoadedComponent(bool includeInactive, const std::function<void(Component*)>& visit);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachLoadedComponent(includeInactive, [&out](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachLoadedComponent(includeInactive, [&found](Component* c) {
        if (found == nullptr) found = dynamic_cast<T*>(c);
    });
    return found;
}

}  // namespace Smeltry
