/*
 * Switches a body between being carried by a parent and being simulated. Attach and Detach mirror
 * each other in parent, kinematic flag and collision detection; only Attach touches the
 * velocities, so Detach relies on them having been zeroed there.
 */
#include "foundation/game_utils/rigidbody_extension.h"

#include "engine/object/exceptions.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "foundation/game_utils/transform_utils.h"

namespace Grimhollow::Utils {

void RigidbodyExtension::Attach(Smeltry::Rigidbody* body, Smeltry::Transform* parent) {
    if (body == nullptr) throw Smeltry::ArgumentNullException("body");
    body->GetTransform()->SetParent(parent, true);
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void RigidbodyExtension::Detach(Smeltry::Rigidbody* body) {
    if (body == nullptr) throw Smeltry::ArgumentNullException("body");
    // Does nothing for a body that is already a root, so the two flags below are set either way.
    TransformUtils::DetatchFromParent(body->GetTransform(), true);
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
}

}  // namespace Grimhollow::Utils
