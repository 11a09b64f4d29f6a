#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::ShootingRange {

// A loose piece of a destructible target: thrown off when the target breaks, back in its place on
// the target's reset.
class ShootingRangeTargetPiece : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeTargetPiece, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeTargetPiece>& t);

    // The first call takes the start pose; every call puts the piece back there, at rest.
    void Init();
    void AddImpact(const glm::vec3& force);
    void AddExplosion(float strength, const glm::vec3& position, float radius);

    Smeltry::Ref<Smeltry::Rigidbody> rigidbody;

  private:
    void Unparent();

    Smeltry::Ref<Smeltry::Transform> startParent;
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasSavedInitialPositions = false;
};

}  // namespace Grimhollow::ShootingRange
