/*
 * Resolves a hit's body and transform through its weakly held collider at the moment of asking, so
 * the answers turn null once that collider is destroyed.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Smeltry {

void RaycastHit::SetCollider(Collider* c) {
    collider_ = Ref<Collider>(c);
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->GetTransform();
    Collider* c = collider();
    return c != nullptr ? c->GetTransform() : nullptr;
}

}  // namespace Smeltry
