#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace Smeltry {

class Collider;
namespace detail {
class PhysicsWorld;
}

// How AddForce and its kin change a body's motion. Force and Acceleration act over the next step
// (Force divided by the mass); Impulse and VelocityChange change the velocity at once (Impulse
// divided by the mass).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Axes a body may not move along or turn about.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<int>(set) & static_cast<int>(c)) == static_cast<int>(c);
}

// A simulated body. Dynamic bodies are moved by Physics::Simulate and their transform is written
// after the step; kinematic bodies follow their transform (or MovePosition/MoveRotation) and push
// dynamic ones. The body's shape is made of the non-trigger colliders on its object and on the
// children that have no body of their own. Angular velocities are in radians per second.
class Rigidbody final : public Cogwork {
    SMELTRY_TYPE(Rigidbody, Cogwork)

  public:
    Rigidbody();
    ~Rigidbody() override;

    static void Describe(TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass_);
        t.Field("drag", &Rigidbody::drag_);
        t.Field("angularDrag", &Rigidbody::angularDrag_);
        t.Field("useGravity", &Rigidbody::useGravity_);
        t.Field("isKinematic", &Rigidbody::isKinematic_);
        t.Field("detectCollisions", &Rigidbody::detectCollisions_);
        t.Field("constraints", &Rigidbody::constraints_);
    }

    bool isKinematic() const noexcept { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool detectCollisions() const noexcept { return detectCollisions_; }
    void SetDetectCollisions(bool value) { detectCollisions_ = value; }
    bool useGravity() const noexcept { return useGravity_; }
    void SetUseGravity(bool value);
    float mass() const noexcept { return mass_; }
    // Throws ArgumentOutOfRangeException for a mass that is not above zero.
    void SetMass(float value);
    float drag() const noexcept { return drag_; }
    void SetDrag(float value) { drag_ = value; }
    float angularDrag() const noexcept { return angularDrag_; }
    void SetAngularDrag(float value) { angularDrag_ = value; }
    RigidbodyConstraints constraints() const noexcept { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // The body's pose as the simulation sees it.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // On a kinematic body these do nothing, as a kinematic body is moved only by its transform.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition` that falls off linearly to nothing at `explosionRadius`
    // (radius 0: no fall-off). `upwardsModifier` lowers the apparent centre by that many metres.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The pose the body takes at the next step; the transform follows after it.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::PhysicsWorld;
    friend class Collider;

    // Colliders a body takes without its parts list growing.
    static constexpr std::size_t kPartsReserved = 4;

    struct Part {
        Ref<Collider> collider;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        btCollisionShape* shape = nullptr;  // the collider's own shape
    };

    void ApplyForce(const glm::vec3& force, const glm::vec3* at, ForceMode mode);
    void ApplyMassAndFlags();
    // Settings written to the fields (by code or loading) reach Bullet before they matter.
    void Settle();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Managed by the world.
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Part> parts_;
    bool partsDirty_ = true;
    bool inWorld_ = false;
    std::size_t worldSlot_ = static_cast<std::size_t>(-1);
    bool appliedKinematic_ = false;
    float appliedMass_ = -1.0f;
    bool appliedGravity_ = true;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    bool poseValid_ = false;
    int syncedLayer_ = -1;
    bool syncedDetect_ = true;
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace Smeltry
