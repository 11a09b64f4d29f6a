/*
 * Throws a piece off its target and puts it back. AddImpact and AddExplosion first detach it and
 * then push its rigidbody; Init restores the parent and the local pose. Init has to run once
 * before the first throw, since that call records where the piece belongs.
 */
#include "range/targets/shooting_range_target_piece.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeTargetPiece::Describe(Smeltry::TypeBuilder<ShootingRangeTargetPiece>& t) {
    t.Field("rigidbody", &ShootingRangeTargetPiece::rigidbody);
}

void ShootingRangeTargetPiece::Init() {
    Smeltry::Transform* own = GetTransform();
    if (!hasSavedInitialPositions) {
        startParent = own->Parent();
        startPosition = own->LocalPosition();
        startRotation = own->LocalRotation();
        hasSavedInitialPositions = true;
    }
    // The parent comes first, because the local position and rotation are measured from it.
    own->SetParent(startParent.Get(), false);
    own->SetLocalPosition(startPosition);
    own->SetLocalRotation(startRotation);
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        // Speed left over from a throw would carry the piece off again.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void ShootingRangeTargetPiece::Unparent() {
    GetTransform()->SetParent(nullptr, true);
}

void ShootingRangeTargetPiece::AddImpact(const glm::vec3& force) {
    Unparent();
    if (Smeltry::Rigidbody* body = rigidbody.Get()) body->AddForce(force, Smeltry::ForceMode::Impulse);
}

void ShootingRangeTargetPiece::AddExplosion(float strength, const glm::vec3& position, float radius) {
    Unparent();
    if (Smeltry::Rigidbody* body = rigidbody.Get())
        body->AddExplosionForce(strength, position, radius, 0.0f, Smeltry::ForceMode::Impulse);
}

}  // namespace Grimhollow::ShootingRange
