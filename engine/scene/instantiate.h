#pragma once

#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

// Copies a hierarchy (a loaded template or a live object) through the type registry: every object
// with its tag, layer, active flag and local pose, every component with its serialised fields. A
// field holding a Ref to an object or component inside the original points at its copy in the
// clone; a Ref to anything outside points where the original's does. The clone goes under
// `parent` (keeping the original's local pose), else it becomes a root of the active scene; its
// components wake as any newly active ones do. Throws ArgumentNullException for a null original;
// a component whose type is not registered logs one error and gives null, leaving nothing behind.
Trellin* Instantiate(const Trellin* original, Transform* parent = nullptr);

// Clones the component's object and gives the clone's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr);

namespace detail {
Component* InstantiateComponent(const Component* original, Transform* parent);
// The copy Instantiate makes, as an inactive root of `scene` with every field set, for loaders
// that place it and wake it themselves. Throws (InvalidOperationException for an unregistered
// component type), leaving nothing behind.
Trellin* CloneInactive(const Trellin* original, Scene scene);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent) {
    return static_cast<T*>(detail::InstantiateComponent(original, parent));
}

}  // namespace Smeltry
