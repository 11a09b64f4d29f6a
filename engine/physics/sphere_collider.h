/*
 * Holds a sphere's centre and radius, and hands the base collider a shape, a key and a local
 * centre through overrides. Setters store a value, then call InputsChanged().
 */
#pragma once

#include "engine/physics/collider.h"

namespace Smeltry {

// A sphere of `radius` around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
    SMELTRY_TYPE(SphereCollider, Collider)

  public:
    SphereCollider() = default;

    static void Describe(TypeBuilder<SphereCollider>& t) {
        t.Field("center", &SphereCollider::center_);
        t.Field("radius", &SphereCollider::radius_);
    }

    const glm::vec3& center() const noexcept { return center_; }
    void SetCenter(const glm::vec3& c) {
        // Stored before the call, so InputsChanged() already sees the new centre.
        center_ = c;
        InputsChanged();
    }
    float radius() const noexcept { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        InputsChanged();
    }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
    // Given apart from the shape, since a btSphereShape is centred on its own origin.
    glm::vec3 LocalCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace Smeltry
