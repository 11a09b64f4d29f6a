#pragma once

#include "engine/physics/collider.h"

namespace Smeltry {

// A capsule around `center` along `direction` (0 = X, 1 = Y, 2 = Z). `height` is the whole length,
// caps included; a height under twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
    SMELTRY_TYPE(CapsuleCollider, Collider)

  public:
    CapsuleCollider() = default;

    static void Describe(TypeBuilder<CapsuleCollider>& t) {
        t.Field("center", &CapsuleCollider::center_);
        t.Field("radius", &CapsuleCollider::radius_);
        t.Field("height", &CapsuleCollider::height_);
        t.Field("direction", &CapsuleCollider::direction_);
    }

    const glm::vec3& center() const noexcept { return center_; }
    void SetCenter(const glm::vec3& c) {
        center_ = c;
        InputsChanged();
    }
    float radius() const noexcept { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        InputsChanged();
    }
    float height() const noexcept { return height_; }
    void SetHeight(float h) {
        height_ = h;
        InputsChanged();
    }
    int direction() const noexcept { return direction_; }
    // Throws ArgumentOutOfRangeException outside 0-2.
    void SetDirection(int axis);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
    glm::vec3 LocalCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Smeltry
