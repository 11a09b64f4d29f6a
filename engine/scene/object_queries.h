#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"

namespace Smeltry {

// Visits every component of the loaded scenes in the engine's fixed query order: scene load order
// (the surviving-objects scene last), depth first through each hierarchy, components in order.
// Components of inactive objects are visited only when asked for. The visitor must not change the
// hierarchy; collect first and act after.
//
// The visitor is borrowed for the call, never copied: a search that captures all it needs (its best
// distance, its choice, the places to leave out) runs every frame without building anything.
class ComponentVisitor {
  public:
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, ComponentVisitor> && std::is_invocable_v<F&, Component*>)
        ComponentVisitor(F&& visit)
    noexcept  // NOLINT(google-explicit-constructor)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
          call_([](void* target, Component* component) {
              (*static_cast<std::remove_reference_t<F>*>(target))(component);
          }) {}

    void operator()(Component* component) const { call_(target_, component); }

  private:
    void* target_;
    void (*call_)(void*, Component*);
};

void ForEachLoadedComponent(bool includeInactive, ComponentVisitor visit);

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
