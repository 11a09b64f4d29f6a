/*
 * Stores a box's centre and size and hands them to the collider base. A setter writes its field
 * first and then calls InputsChanged, which marks the box for a sync if it is in the world.
 */
#pragma once

#include "engine/physics/collider.h"

namespace Smeltry {

// A box of `size`, centred at `center` in the object's frame.
class BoxCollider final : public Collider {
    SMELTRY_TYPE(BoxCollider, Collider)

  public:
    BoxCollider() = default;

    static void Describe(TypeBuilder<BoxCollider>& t) {
        t.Field("center", &BoxCollider::center_);
        t.Field("size", &BoxCollider::size_);
    }

    const glm::vec3& center() const noexcept { return center_; }
    void SetCenter(const glm::vec3& c) {
        center_ = c;
        InputsChanged();
    }
    const glm::vec3& size() const noexcept { return size_; }
    void SetSize(const glm::vec3& s) {
        size_ = s;
        InputsChanged();
    }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
    // The shape key holds size times scale but not the centre, so a new offset alone leaves the
    // key equal.
    glm::vec3 LocalCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace Smeltry
