/*
 * Holds the current physics world, registers colliders and bodies with Bullet, decides which
 * objects may pair, and runs a step. Simulate first syncs components into Bullet, then applies
 * requested moves, steps, applies drag, writes body poses back to the transforms and handles
 * triggers last. ShouldPair is asked both when a pair is about to enter the broadphase cache and
 * when the dispatcher visits it. Adding and removing keep a component's worldSlot_ equal to its
 * index in the world's list.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Smeltry::detail {

namespace {

std::unique_ptr<PhysicsWorld>& CurrentWorld() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const PhysicsWorld& world_;
};

// Pairs already in the cache are checked again every step, so a changed layer matrix, trigger flag
// or body setting takes effect at once.
class FilteringDispatcher final : public btCollisionDispatcher {
  public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && world_.ShouldPair(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && world_.ShouldPair(a, b);
    }

  private:
    const PhysicsWorld& world_;
};

}  // namespace

PhysicsWorld* PhysicsWorld::Current() {
    return CurrentWorld().get();
}

void PhysicsWorld::Create() {
    // The old world is gone, and its components are out of it, before the new constructor runs.
    Destroy();
    CurrentWorld() = std::make_unique<PhysicsWorld>();
}

void PhysicsWorld::Destroy() {
    // reset clears the pointer before it deletes, so Current returns null while the destructor
    // runs.
    CurrentWorld().reset();
}

PhysicsWorld::PhysicsWorld() {
    collisionMatrix.fill(~0u);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>(*this);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setForceUpdateAllAabbs(true);
    ApplyGravity();
    probeShape_ = std::make_unique<btSphereShape>(1.0f);
    probeObject_ = std::make_unique<btCollisionObject>();
    probeObject_->setCollisionShape(probeShape_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their Bullet objects but leave the world.
    while (!colliders_.empty()) RemoveCollider(colliders_.back().raw);
    while (!bodies_.empty()) RemoveBody(bodies_.back().raw);
    // Bullet's world holds raw pointers to the dispatcher, broadphase, solver and filter, so it
    // goes while they still exist.
    world_.reset();
}

void PhysicsWorld::ApplyGravity() {
    world_->setGravity(ToBt(gravity));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // A layer outside 0 to 31 has no row or bit here and collides with everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    // Layers 2 and 5 test bit 5 (0x20) of row 2. Only row a is read, so the matrix must be
    // symmetric for the answer not to depend on argument order.
    return (collisionMatrix[a] & (1u << b)) != 0;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    Collider* ca = AsCollider(a);
    Collider* cb = AsCollider(b);
    Rigidbody* ra = AsBody(a);
    Rigidbody* rb = AsBody(b);
    if (ca != nullptr && cb != nullptr) {
        // Collider objects meet only to report triggers; bodies carry the contacts.
        if (!ca->isTrigger_ && !cb->isTrigger_) return false;
        Rigidbody* ba = ca->body_.Get();
        Rigidbody* bb = cb->body_.Get();
        // Two static colliders report no triggers: at least one side must belong to a body.
        if (ba == nullptr && bb == nullptr) return false;
        if (ba == bb) return false;
        if ((ba != nullptr && !ba->detectCollisions_) || (bb != nullptr && !bb->detectCollisions_))
            return false;
        return LayersCollide(ca->GetTrellin()->Layer(), cb->GetTrellin()->Layer());
    }
    if (ca != nullptr || cb != nullptr) {
        Collider* c = ca != nullptr ? ca : cb;
        Rigidbody* body = ra != nullptr ? ra : rb;
        if (body == nullptr) return false;
        // A body meets only solid static colliders here; an attached collider is represented by
        // its body, which pairs in the case below.
        if (c->isTrigger_ || c->body_.Get() != nullptr) return false;
        // The kinematic state last applied to Bullet counts, not a newly set isKinematic_ that the
        // next step has yet to apply.
        if (body->appliedKinematic_ || !body->detectCollisions_) return false;
        return LayersCollide(c->GetTrellin()->Layer(), body->GetTrellin()->Layer());
    }
    if (ra != nullptr && rb != nullptr) {
        if (!ra->detectCollisions_ || !rb->detectCollisions_) return false;
        if (ra->appliedKinematic_ && rb->appliedKinematic_) return false;
        return LayersCollide(ra->GetTrellin()->Layer(), rb->GetTrellin()->Layer());
    }
    return false;
}

bool PhysicsWorld::AcceptForQuery(const btCollisionObject* o, std::uint32_t layerMask,
                                  bool hitTriggers) const {
    Collider* c = AsCollider(o);
    if (c == nullptr) return false;
    if (c->isTrigger_ && !hitTriggers) return false;
    const int layer = c->GetTrellin()->Layer();
    // Unlike LayersCollide, a layer outside the range is refused; the range test also keeps the
    // shift defined. Layer 3 needs bit 0x8 of the mask.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->inWorld_) return;
    c->inWorld_ = true;
    c->worldSlot_ = colliders_.size();
    colliders_.push_back({c, Ref<Collider>(c)});
    c->watch_.Watch(c->GetTransform());
    c->poseValid_ = false;
    // A full sync now, so a query made before the next step already finds the collider.
    SyncCollider(c, true);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->inWorld_) return;
    // Leaves the compound first, while body_ still says which one holds its shape.
    if (Rigidbody* rb = c->body_.Get()) RemovePart(rb, c);
    c->body_.Reset();
    if (c->object_ && c->object_->getBroadphaseHandle() != nullptr)
        world_->removeCollisionObject(c->object_.get());
    const std::size_t slot = c->worldSlot_;
    if (slot < colliders_.size() && colliders_[slot].raw == c) {
        // The last entry fills the gap and learns its new slot: of slots 0 to 3, removing 1 puts
        // entry 3 there. If c is last it is copied onto itself, and its slot is cleared below.
        colliders_[slot] = colliders_.back();
        colliders_[slot].raw->worldSlot_ = slot;
        colliders_.pop_back();
    }
    c->worldSlot_ = static_cast<std::size_t>(-1);
    c->watch_.Unwatch();
    c->inWorld_ = false;
    c->poseValid_ = false;
    // Entries left in the queues are passed over; a return to the world syncs afresh.
    c->posePending_ = false;
    c->fullPending_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->inWorld_) return;
    // Set before the syncs below, since SyncCollider treats a body outside the world as no body.
    rb->inWorld_ = true;
    rb->worldSlot_ = bodies_.size();
    bodies_.push_back({rb, Ref<Rigidbody>(rb)});
    rb->poseValid_ = false;
    rb->appliedMass_ = -1.0f;  // settings are applied afresh
    SyncBody(rb);
    // All group and mask bits are set, which leaves pairing to ShouldPair.
    world_->addRigidBody(rb->body_.get(), -1, -1);
    // Colliders already in the world on this object or below join its shape now.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].ref.Get();
        if (c != nullptr && c->attachedRigidbody() == rb) SyncCollider(c, true);
    }
    // Runs after the colliders have joined, so the parts they added are taken into account at
    // once.
    ApplyBodySettings(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->inWorld_) return;
    RemoveAllParts(rb);
    world_->removeRigidBody(rb->body_.get());
    const std::size_t slot = rb->worldSlot_;
    if (slot < bodies_.size() && bodies_[slot].raw == rb) {
        bodies_[slot] = bodies_.back();
        bodies_[slot].raw->worldSlot_ = slot;
        bodies_.pop_back();
    }
    rb->worldSlot_ = static_cast<std::size_t>(-1);
    rb->inWorld_ = false;
}

void PhysicsWorld::Simulate(float step) {
    SyncAll();
    for (auto& e : bodies_) {
        Rigidbody* rb = e.ref.Get();
        if (rb == nullptr || (!rb->movePosition_ && !rb->moveRotation_)) continue;
        btRigidBody* body = rb->body_.get();
        btTransform pose = body->getWorldTransform();
        if (rb->movePosition_) pose.setOrigin(ToBt(*rb->movePosition_));
        if (rb->moveRotation_) pose.setRotation(ToBt(*rb->moveRotation_));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(body);
        if (!rb->isKinematic_) body->activate(true);
    }

    // With zero substeps Bullet takes one step of exactly this length instead of splitting it into
    // fixed ones.
    world_->stepSimulation(step, 0);

    for (auto& e : bodies_) {
        Rigidbody* rb = e.ref.Get();
        if (rb == nullptr) continue;
        btRigidBody* body = rb->body_.get();
        // Read before the targets are cleared; a kinematic body without a target leaves its
        // transform untouched.
        const bool moved = !rb->isKinematic_ || rb->movePosition_ || rb->moveRotation_;
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        if (!rb->isKinematic_ && body->isActive()) {
            // Dividing keeps the direction however large the drag: at step 0.02 and drag 5 the
            // divisor is 1.1, so a speed of 11 becomes 10.
            if (rb->drag_ > 0.0f)
                body->setLinearVelocity(body->getLinearVelocity() / (1.0f + step * rb->drag_));
            if (rb->angularDrag_ > 0.0f) {
                body->setAngularVelocity(body->getAngularVelocity() / (1.0f + step * rb->angularDrag_));
            }
        }
        if (!moved) continue;
        const btTransform& pose = body->getWorldTransform();
        Transform* t = rb->GetTransform();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Stores what the transform gives back, not Bullet's numbers, because SyncBody compares
        // exactly and a rounding difference would look like a teleport.
        rb->writtenPosition_ = t->Position();
        rb->writtenRotation_ = t->Rotation();
        rb->poseValid_ = true;
    }

    CollectTriggerPairs();
    SendTriggerEvents();
}

}  // namespace Smeltry::detail
