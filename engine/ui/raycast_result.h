#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

class BaseRaycaster;

// One thing a pointer ray hit: the object, how far along the ray, where, and which raycaster
// found it. Results are sorted nearest first; at equal distances the higher sorting order, then
// the higher depth (drawn later, so on top) comes first.
struct RaycastResult {
    Ref<Trellin> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    // Its place in the raycaster's results (set by the event system after sorting).
    int index = 0;
    // Draw order within its canvas: a later drawn graphic has a higher depth.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};

    bool isValid() const { return module && gameObject; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace Smeltry
