#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSphereShape;

namespace Smeltry {

class Collider;
class Rigidbody;

namespace detail {

// The one Bullet world of an application run: made by Application::Initialize, torn down by
// Shutdown, so every run (and every test) starts with an empty world and default settings.
//
// Every collider has a Bullet object of its own that serves queries and triggers. A Rigidbody has a
// Bullet body whose compound shape holds its colliders' shapes; bodies collide with each other and
// with static colliders, and queries never see them. Bullet user pointers name only objects that are
// in the world: a component takes its objects out before it goes.
//
// Colliders are synced only when something they depend on changed: their transforms report
// changes of pose, scale, hierarchy and layer through transform watches, and their own setters
// report shape and trigger changes. Queries bring poses and shapes up to date; a step also brings
// attachments to bodies and pair filtering.
class PhysicsWorld {
  public:
    static PhysicsWorld* Current();
    static void Create();
    static void Destroy();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    // Colliders' poses and shapes only: what every query needs.
    void SyncColliderPoses();
    // Everything: body settings and poses, attachments of colliders to bodies, shapes, poses.
    void SyncAll();
    // A collider's shape inputs or trigger flag changed: it is synced before the next query or step.
    void MarkDirty(Collider* c);
    void Simulate(float step);

    int Raycast(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    int SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                   std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                   QueryTriggerInteraction triggers);
    int OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers);

    glm::vec3 gravity = {0.0f, -9.81f, 0.0f};
    bool autoSimulation = false;
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> collisionMatrix;  // bit j of row i: layers i and j collide

    void ApplyGravity();
    // Pairs the filter once turned down are looked for again (after the layer matrix changed).
    void RefreshPairs();
    // Brings a body's Bullet settings (mass, kinematic, gravity, constraints) up to its fields.
    void ApplyBodySettings(Rigidbody* rb);

    // The pair rules shared by the broadphase filter and the dispatcher.
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool LayersCollide(int a, int b) const;
    bool AcceptForQuery(const btCollisionObject* o, std::uint32_t layerMask, bool hitTriggers) const;

    btDiscreteDynamicsWorld* World() const { return world_.get(); }

  private:
    template <class T>
    struct Entry {
        T* raw;  // bookkeeping only: the component removes itself before it is freed
        Ref<T> ref;
    };
    struct TriggerPair {
        InstanceId a;
        InstanceId b;
        Ref<Collider> first;
        Ref<Collider> second;
        friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
            return x.a != y.a ? x.a < y.a : x.b < y.b;
        }
        friend bool operator==(const TriggerPair& x, const TriggerPair& y) {
            return x.a == y.a && x.b == y.b;
        }
    };

    void TakeTransformChanges();
    void SyncCollider(Collider* c, bool full);
    void SyncBody(Rigidbody* rb);
    void UpdateBodyShape(Rigidbody* rb);
    void AddPart(Rigidbody* rb, Collider* c);
    void RemovePart(Rigidbody* rb, Collider* c);
    void RemoveAllParts(Rigidbody* rb);
    void ReinsertObject(Collider* c);
    void ApplyColliderFlags(Collider* c);
    void CollectTriggerPairs();
    void SendTriggerEvents();
    // Puts the probe sphere at `centre` with `radius`, for a contact test or a sweep.
    btCollisionObject& PlaceProbe(const glm::vec3& centre, float radius);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Entry<Collider>> colliders_;
    std::vector<Entry<Rigidbody>> bodies_;
    // Colliders waiting for a pose sync (drained by every query) and for a full one (by a step);
    // every collider in the first is in the second.
    std::vector<Ref<Collider>> poseQueue_;
    std::vector<Ref<Collider>> fullQueue_;
    std::vector<TransformWatch*> changedWatches_;
    // The sphere that sphere casts and overlap tests put in place, made once.
    std::unique_ptr<btSphereShape> probeShape_;
    std::unique_ptr<btCollisionObject> probeObject_;
    std::vector<TriggerPair> pairs_;
    std::vector<TriggerPair> nextPairs_;
    struct TriggerCall {
        Ref<Collider> self;
        Ref<Collider> other;
        bool enter;
    };
    std::vector<TriggerCall> calls_;
};

}  // namespace detail
}  // namespace Smeltry
