/*
 * Saves the object's local pose in Init and restores it under a given parent in ResetTransform, so
 * Init must run while the object sits in place.
 */
#include "combat/weapons/resetable_object.h"

#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Weapons {

void ResetableObject::Init() {
    initPosition = GetTransform()->LocalPosition();
    initRotation = GetTransform()->LocalRotation();
}

void ResetableObject::ResetTransform(Smeltry::Transform* parent) {
    Smeltry::Transform* own = GetTransform();
    own->SetParent(parent, false);
    own->SetLocalPosition(initPosition);
    own->SetLocalRotation(initRotation);
}

}  // namespace Grimhollow::Gameplay::Weapons
