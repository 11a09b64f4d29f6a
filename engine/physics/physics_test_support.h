/*
 * Creates a scene object with a name, position and layer, and in the collider helpers adds one
 * collider component and sets its size. Both collider helpers go through MakeObject, so the object
 * is in place and on its layer before the component is added.
 */
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

// Small builders the physics tests share.
namespace Smeltry::Testing {

// The returned pointer is raw, and nothing here releases the object.
inline Trellin* MakeObject(const std::string& name, const glm::vec3& position, int layer = 0) {
    Trellin* t = Trellin::Create(name);
    t->GetTransform()->SetPosition(position);
    t->SetLayer(layer);
    return t;
}

inline BoxCollider* MakeBox(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size = glm::vec3(1.0f), int layer = 0) {
    auto* box = MakeObject(name, position, layer)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

inline SphereCollider* MakeSphere(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                                  int layer = 0) {
    auto* sphere = MakeObject(name, position, layer)->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

}  // namespace Smeltry::Testing
