#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"

namespace Smeltry {

class Collider;
class Rigidbody;
class Transform;

// What a cast found. Hits may sit in long-lived buffers, so the collider is held weakly: a hit on
// a collider destroyed since reads null.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Collider* collider() const { return collider_.Get(); }
    // The collider's rigid body, if it has one.
    Rigidbody* rigidbody() const;
    // The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;

    void SetCollider(Collider* c);

  private:
    Ref<Collider> collider_;
};

}  // namespace Smeltry
