#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/physics/bounds.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

class btCollisionObject;
class btCollisionShape;

namespace Smeltry {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

// Base of the collider shapes. A collider is in the physics world while it is enabled on an active
// object, and its Bullet objects live and die with it. Without a Rigidbody on its object or a
// parent it is static (it may still be moved through its transform); with one it moves with that
// body, which collides with the shapes of all its colliders.
class Collider : public Cogwork {
    SMELTRY_TYPE(Collider, Cogwork)

  public:
    ~Collider() override;

    static void Describe(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }

    bool isTrigger() const noexcept { return isTrigger_; }
    void SetIsTrigger(bool value) {
        isTrigger_ = value;
        InputsChanged();
    }

    // The nearest Rigidbody on this object or its active parents.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as it is now; empty while it is not in the world.
    Bounds bounds() const;

    // Shape parameters in world units; a change rebuilds the Bullet shape at the next sync.
    using ShapeKey = std::array<float, 8>;

  protected:
    Collider();

    // The setters of the shape's inputs call this, so the world syncs the collider before its next
    // query or step; fields written while the collider is out of the world need not.
    void InputsChanged();

    void OnEnable() override;
    void OnDisable() override;

    // The shape for this collider at the given absolute lossy scale, in its own frame (its centre
    // offset is applied by the world). Null when the collider cannot make one (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    virtual ShapeKey MakeShapeKey(const glm::vec3& scale) const = 0;
    virtual glm::vec3 LocalCenter() const = 0;
    // Whether a moving body may use this shape (triangle meshes may not).
    virtual bool SupportsDynamicBody() const { return true; }

  private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;

    // Managed by the world.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    ShapeKey shapeKey_{};
    bool inWorld_ = false;
    bool lastTrigger_ = false;
    int syncedLayer_ = -1;
    std::size_t worldSlot_ = static_cast<std::size_t>(-1);
    Ref<Rigidbody> body_;  // the body this collider's shape is part of
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseValid_ = false;
    bool warnedMeshBody_ = false;
    bool posePending_ = false;  // queued for a pose sync
    bool fullPending_ = false;  // queued for a full sync
    detail::TransformWatch watch_{this};
};

}  // namespace Smeltry
