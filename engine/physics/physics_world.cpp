#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/lifecycle.h"
#include "engine/runtime/transform.h"
#include "engine/runtime/trellin.h"

namespace Smeltry::detail {

namespace {

std::unique_ptr<PhysicsWorld>& CurrentWorld() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

Collider* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Rigidbody* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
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

bool PoseDiffers(const glm::vec3& p, const glm::quat& q, const glm::vec3& p2, const glm::quat& q2) {
    return p != p2 || q != q2;
}

// Keeps the buffer sorted by distance with one hit per collider; when it is full, the nearest win.
// Returns the distance beyond which nothing more can enter, or infinity while there is room.
float InsertHit(std::span<RaycastHit> results, int& count, Collider* c, const glm::vec3& point,
                const glm::vec3& normal, float distance) {
    const int capacity = static_cast<int>(results.size());
    for (int i = 0; i < count; ++i) {
        if (results[i].collider() != c) continue;
        if (results[i].distance <= distance) return HUGE_VALF;
        for (int j = i; j + 1 < count; ++j) results[j] = results[j + 1];
        --count;
        break;
    }
    if (capacity == 0) return 0.0f;
    if (count == capacity && results[count - 1].distance <= distance) return results[count - 1].distance;
    int at = count < capacity ? count : capacity - 1;
    while (at > 0 && results[at - 1].distance > distance) {
        results[at] = results[at - 1];
        --at;
    }
    results[at].point = point;
    results[at].normal = normal;
    results[at].distance = distance;
    results[at].SetCollider(c);
    if (count < capacity) ++count;
    return count == capacity ? results[count - 1].distance : HUGE_VALF;
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool hitTriggers;
    std::span<RaycastHit> results;
    int count = 0;
    float length;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->AcceptForQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                                     hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0.0f) n.normalize();
        const float distance = r.m_hitFraction * length;
        const glm::vec3 point = ToGlm(from.lerp(to, r.m_hitFraction));
        const float limit = InsertHit(results, count, AsCollider(o), point, ToGlm(n), distance);
        // Later objects need only be tested up to the farthest hit a full buffer still keeps.
        m_closestHitFraction = std::min(1.0f, limit / length);
        m_collisionObject = o;
        return r.m_hitFraction;
    }
    btVector3 from;
    btVector3 to;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    std::uint32_t mask;
    bool hitTriggers;
    std::span<RaycastHit> results;
    int count = 0;
    float length;
    glm::vec3 direction;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->AcceptForQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                                     hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0.0f) n.normalize();
        glm::vec3 normal = ToGlm(n);
        if (normal.x * direction.x + normal.y * direction.y + normal.z * direction.z > 0.0f) normal = -normal;
        const float limit = InsertHit(results, count, AsCollider(o), ToGlm(r.m_hitPointLocal), normal,
                                      r.m_hitFraction * length);
        m_closestHitFraction = std::min(1.0f, limit / length);
        return r.m_hitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool hitTriggers;
    std::span<Collider*> results;
    int count = 0;
    // Sphere casts record overlaps at the start as hits instead.
    std::span<RaycastHit> hits;
    int hitCount = 0;
    glm::vec3 castNormal{0.0f};
    bool asHits = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->AcceptForQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                                     hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = AsCollider(other);
        if (c == nullptr) return 0.0f;
        if (asHits) {
            InsertHit(hits, hitCount, c, glm::vec3(0.0f), castNormal, 0.0f);
            return 0.0f;
        }
        for (int i = 0; i < count; ++i) {
            if (results[i] == c) return 0.0f;
        }
        if (count < static_cast<int>(results.size())) results[count++] = c;
        return 0.0f;
    }
};

}  // namespace

PhysicsWorld* PhysicsWorld::Current() {
    return CurrentWorld().get();
}

void PhysicsWorld::Create() {
    Destroy();
    CurrentWorld() = std::make_unique<PhysicsWorld>();
}

void PhysicsWorld::Destroy() {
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
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their Bullet objects but leave the world.
    while (!colliders_.empty()) RemoveCollider(colliders_.back().raw);
    while (!bodies_.empty()) RemoveBody(bodies_.back().raw);
    world_.reset();
}

void PhysicsWorld::ApplyGravity() {
    world_->setGravity(ToBt(gravity));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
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
        if (c->isTrigger_ || c->body_.Get() != nullptr) return false;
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
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->inWorld_) return;
    c->inWorld_ = true;
    c->worldSlot_ = colliders_.size();
    colliders_.push_back({c, Ref<Collider>(c)});
    c->poseValid_ = false;
    SyncCollider(c, true);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->inWorld_) return;
    if (Rigidbody* rb = c->body_.Get()) RemovePart(rb, c);
    c->body_.Reset();
    if (c->object_ && c->object_->getBroadphaseHandle() != nullptr)
        world_->removeCollisionObject(c->object_.get());
    const std::size_t slot = c->worldSlot_;
    if (slot < colliders_.size() && colliders_[slot].raw == c) {
        colliders_[slot] = colliders_.back();
        colliders_[slot].raw->worldSlot_ = slot;
        colliders_.pop_back();
    }
    c->worldSlot_ = static_cast<std::size_t>(-1);
    c->inWorld_ = false;
    c->poseValid_ = false;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->inWorld_) return;
    rb->inWorld_ = true;
    rb->worldSlot_ = bodies_.size();
    bodies_.push_back({rb, Ref<Rigidbody>(rb)});
    rb->poseValid_ = false;
    rb->appliedMass_ = -1.0f;  // settings are applied afresh
    SyncBody(rb);
    world_->addRigidBody(rb->body_.get(), -1, -1);
    // Colliders already in the world on this object or below join its shape now.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].ref.Get();
        if (c != nullptr && c->attachedRigidbody() == rb) SyncCollider(c, true);
    }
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

void PhysicsWorld::ReinsertObject(Collider* c) {
    // Re-adding drops the object's cached pairs so the filter sees it afresh.
    if (c->object_->getBroadphaseHandle() != nullptr) world_->removeCollisionObject(c->object_.get());
    world_->addCollisionObject(c->object_.get(), -1, -1);
}

void PhysicsWorld::ApplyColliderFlags(Collider* c) {
    int flags = c->object_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c->body_.Get() != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c->object_->setCollisionFlags(flags);
    c->lastTrigger_ = c->isTrigger_;
}

void PhysicsWorld::SyncCollider(Collider* c, bool full) {
    Transform* t = c->GetTransform();
    const glm::vec3 lossy = t->LossyScale();
    const glm::vec3 scale{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)};
    const Collider::ShapeKey key = c->MakeShapeKey(scale);
    bool reinsert = false;

    if (!c->shape_ || key != c->shapeKey_) {
        if (Rigidbody* rb = c->body_.Get()) RemovePart(rb, c);
        if (c->object_->getBroadphaseHandle() != nullptr) world_->removeCollisionObject(c->object_.get());
        c->shape_ = c->BuildShape(scale);
        c->shapeKey_ = key;
        c->object_->setCollisionShape(c->shape_.get());
        c->poseValid_ = false;
        reinsert = c->shape_ != nullptr;
    }

    if (full) {
        Rigidbody* attached = c->attachedRigidbody();
        if (attached != nullptr && !attached->inWorld_) attached = nullptr;
        if (attached != c->body_.Get()) {
            if (Rigidbody* old = c->body_.Get()) RemovePart(old, c);
            c->body_ = Ref<Rigidbody>(attached);
            reinsert = reinsert || c->shape_ != nullptr;
        }
        // Pairs the filter turned down are only looked for again when the object is re-added.
        if (c->syncedLayer_ != c->GetTrellin()->Layer()) {
            c->syncedLayer_ = c->GetTrellin()->Layer();
            reinsert = reinsert || c->shape_ != nullptr;
        }
        if (c->lastTrigger_ != c->isTrigger_) {
            if (Rigidbody* rb = c->body_.Get()) RemovePart(rb, c);
            reinsert = reinsert || c->shape_ != nullptr;
        }
        ApplyColliderFlags(c);
    }
    if (!c->shape_) return;
    // Back from being disabled or deactivated.
    reinsert = reinsert || c->object_->getBroadphaseHandle() == nullptr;

    const glm::vec3 position = t->TransformPoint(c->LocalCenter());
    const glm::quat rotation = t->Rotation();
    const bool moved =
        !c->poseValid_ || PoseDiffers(position, rotation, c->syncedPosition_, c->syncedRotation_);
    if (moved) {
        c->object_->setWorldTransform(ToBt(position, rotation));
        c->syncedPosition_ = position;
        c->syncedRotation_ = rotation;
        c->poseValid_ = true;
    }
    if (reinsert) {
        ReinsertObject(c);
    } else if (moved && c->object_->getBroadphaseHandle() != nullptr) {
        world_->updateSingleAabb(c->object_.get());
    }

    Rigidbody* rb = c->body_.Get();
    if (!full || rb == nullptr || c->isTrigger_) return;
    if (!c->SupportsDynamicBody()) {
        if (!rb->isKinematic_ && !c->warnedMeshBody_) {
            c->warnedMeshBody_ = true;
            Debug::LogError(
                "A triangle mesh collider cannot be part of a moving body; it is left out of its shape.", c);
        }
        return;
    }
    AddPart(rb, c);
}

void PhysicsWorld::AddPart(Rigidbody* rb, Collider* c) {
    Transform* bt = rb->GetTransform();
    const glm::quat inverse = glm::inverse(bt->Rotation());
    const glm::vec3 local = inverse * (c->syncedPosition_ - bt->Position());
    const glm::quat localRotation = inverse * c->syncedRotation_;
    for (std::size_t i = 0; i < rb->parts_.size(); ++i) {
        auto& part = rb->parts_[i];
        if (part.collider.Get() != c) continue;
        if (part.shape == c->shape_.get() && !PoseDiffers(local, localRotation, part.position, part.rotation))
            return;
        part.position = local;
        part.rotation = localRotation;
        part.shape = c->shape_.get();
        rb->compound_->updateChildTransform(static_cast<int>(i), ToBt(local, localRotation), true);
        rb->partsDirty_ = true;
        return;
    }
    rb->parts_.push_back({Ref<Collider>(c), local, localRotation, c->shape_.get()});
    rb->compound_->addChildShape(ToBt(local, localRotation), c->shape_.get());
    rb->partsDirty_ = true;
}

void PhysicsWorld::RemovePart(Rigidbody* rb, Collider* c) {
    for (std::size_t i = 0; i < rb->parts_.size(); ++i) {
        if (rb->parts_[i].collider.Get() != c && rb->parts_[i].shape != c->shape_.get()) continue;
        // Bullet moves the last child into the freed index; the parts list mirrors it.
        rb->compound_->removeChildShapeByIndex(static_cast<int>(i));
        rb->parts_[i] = rb->parts_.back();
        rb->parts_.pop_back();
        rb->partsDirty_ = true;
        return;
    }
}

void PhysicsWorld::RemoveAllParts(Rigidbody* rb) {
    while (!rb->parts_.empty()) {
        rb->compound_->removeChildShapeByIndex(static_cast<int>(rb->parts_.size()) - 1);
        if (Collider* c = rb->parts_.back().collider.Get()) c->body_.Reset();
        rb->parts_.pop_back();
    }
    // Colliders that were only waiting to join also let go.
    for (auto& e : colliders_) {
        if (e.raw->body_.Get() == rb) e.raw->body_.Reset();
    }
    rb->partsDirty_ = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    const bool kinematicChanged = rb->appliedKinematic_ != rb->isKinematic_;
    const bool needMass = kinematicChanged || rb->partsDirty_ || rb->appliedMass_ != rb->mass_;
    if (kinematicChanged) world_->removeRigidBody(body);
    if (needMass) {
        rb->ApplyMassAndFlags();
        if (rb->isKinematic_) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (rb->appliedGravity_ != rb->useGravity_ || kinematicChanged || needMass) {
        if (rb->useGravity_) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(gravity));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        rb->appliedGravity_ = rb->useGravity_;
    }
    if (rb->appliedConstraints_ != rb->constraints_ || needMass) {
        const auto c = rb->constraints_;
        body->setLinearFactor(
            btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                      HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                      HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        body->setAngularFactor(
            btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                      HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                      HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
        rb->appliedConstraints_ = c;
    }
    if (kinematicChanged) {
        world_->addRigidBody(body, -1, -1);
        if (!rb->isKinematic_) body->activate(true);
    }
    if (rb->partsDirty_) {
        world_->updateSingleAabb(body);
        rb->partsDirty_ = false;
    }
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    const int layer = rb->GetTrellin()->Layer();
    if (body->getBroadphaseHandle() != nullptr &&
        (rb->syncedLayer_ != layer || rb->syncedDetect_ != rb->detectCollisions_)) {
        world_->removeRigidBody(body);
        world_->addRigidBody(body, -1, -1);
    }
    rb->syncedLayer_ = layer;
    rb->syncedDetect_ = rb->detectCollisions_;
    Transform* t = rb->GetTransform();
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();
    const bool teleport =
        rb->isKinematic_
            ? PoseDiffers(position, rotation, rb->writtenPosition_, rb->writtenRotation_) || !rb->poseValid_
            : !rb->poseValid_ || PoseDiffers(position, rotation, rb->writtenPosition_, rb->writtenRotation_);
    if (!teleport) return;
    body->setWorldTransform(ToBt(position, rotation));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    rb->writtenPosition_ = position;
    rb->writtenRotation_ = rotation;
    rb->poseValid_ = true;
    if (body->getBroadphaseHandle() != nullptr) {
        world_->updateSingleAabb(body);
        if (!rb->isKinematic_) body->activate(true);
    }
}

void PhysicsWorld::RefreshPairs() {
    for (auto& e : colliders_) e.raw->syncedLayer_ = -1;
    for (auto& e : bodies_) e.raw->syncedLayer_ = -1;
}

void PhysicsWorld::SyncColliderPoses() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (Collider* c = colliders_[i].ref.Get()) SyncCollider(c, false);
    }
}

void PhysicsWorld::SyncAll() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (Rigidbody* rb = bodies_[i].ref.Get()) SyncBody(rb);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (Collider* c = colliders_[i].ref.Get()) SyncCollider(c, true);
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (Rigidbody* rb = bodies_[i].ref.Get()) ApplyBodySettings(rb);
    }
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

    world_->stepSimulation(step, 0);

    for (auto& e : bodies_) {
        Rigidbody* rb = e.ref.Get();
        if (rb == nullptr) continue;
        btRigidBody* body = rb->body_.get();
        const bool moved = !rb->isKinematic_ || rb->movePosition_ || rb->moveRotation_;
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        if (!rb->isKinematic_ && body->isActive()) {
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
        rb->writtenPosition_ = t->Position();
        rb->writtenRotation_ = t->Rotation();
        rb->poseValid_ = true;
    }

    CollectTriggerPairs();
    SendTriggerEvents();
}

void PhysicsWorld::CollectTriggerPairs() {
    nextPairs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Collider* a = AsCollider(m->getBody0());
        Collider* b = AsCollider(m->getBody1());
        if (a == nullptr || b == nullptr || (!a->isTrigger_ && !b->isTrigger_)) continue;
        bool touching = false;
        for (int p = 0; p < m->getNumContacts() && !touching; ++p)
            touching = m->getContactPoint(p).getDistance() <= 0.0f;
        if (!touching) continue;
        if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
        nextPairs_.push_back({a->GetInstanceID(), b->GetInstanceID(), Ref<Collider>(a), Ref<Collider>(b)});
    }
    std::sort(nextPairs_.begin(), nextPairs_.end());
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());

    calls_.clear();
    // Exits first, then enters, each in pair order so runs repeat exactly.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) {
            // A pair with a destroyed collider ends without calls: nobody could be handed it.
            const auto& p = pairs_[i++];
            if (p.first && p.second) {
                calls_.push_back({p.first, p.second, false});
                calls_.push_back({p.second, p.first, false});
            }
        } else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (j < nextPairs_.size()) {
        if (i < pairs_.size() && pairs_[i] < nextPairs_[j]) {
            ++i;
        } else if (i < pairs_.size() && pairs_[i] == nextPairs_[j]) {
            ++i;
            ++j;
        } else {
            const auto& p = nextPairs_[j++];
            calls_.push_back({p.first, p.second, true});
            calls_.push_back({p.second, p.first, true});
        }
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::SendTriggerEvents() {
    auto& life = Lifecycle::Get();
    auto deliver = [&life](const Ref<Trellin>& target, const Ref<Collider>& other, bool enter) {
        for (std::size_t k = 0; target && k < target->Components().size(); ++k) {
            Collider* o = other.Get();
            if (o == nullptr) return;
            auto* cog = dynamic_cast<Cogwork*>(target->Components()[k].get());
            if (cog == nullptr) continue;
            if (enter) {
                life.SendTriggerEnter(cog, o);
            } else {
                life.SendTriggerExit(cog, o);
            }
        }
    };
    // Callbacks may destroy or disable anything: every call re-checks both colliders.
    for (std::size_t k = 0; k < calls_.size(); ++k) {
        const TriggerCall call = calls_[k];
        Collider* self = call.self.Get();
        if (self == nullptr || !call.other) continue;
        const Ref<Trellin> own(self->GetTrellin());
        Rigidbody* rb = self->attachedRigidbody();
        const Ref<Trellin> bodyObject(rb != nullptr ? rb->GetTrellin() : nullptr);
        deliver(own, call.other, call.enter);
        if (bodyObject && bodyObject != own) deliver(bodyObject, call.other, call.enter);
    }
    calls_.clear();
}

int PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                          float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const glm::vec3 dir = glm::normalize(direction);
    RayCollector cb;
    cb.world = this;
    cb.mask = layerMask;
    cb.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    cb.results = results;
    cb.length = maxDistance;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * maxDistance);
    if (maxDistance <= 0.0f) return 0;
    world_->rayTest(cb.from, cb.to, cb);
    return cb.count;
}

namespace {
// A sphere placed in no world, for contact tests and sweeps: the shape and an object carrying it.
struct SphereProbe {
    SphereProbe(const glm::vec3& centre, float radius) : shape(std::max(radius, 1e-4f)) {
        object.setCollisionShape(&shape);
        object.setWorldTransform(ToBt(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    }
    SphereProbe(const SphereProbe&) = delete;
    SphereProbe& operator=(const SphereProbe&) = delete;
    btSphereShape shape;
    btCollisionObject object;
};
}  // namespace

int PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    const glm::vec3 dir = glm::normalize(direction);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide;
    // Colliders the sphere already overlaps where it starts.
    SphereProbe probe(origin, radius);
    OverlapCollector start;
    start.world = this;
    start.probe = &probe.object;
    start.mask = layerMask;
    start.hitTriggers = hitTriggers;
    start.hits = results;
    start.asHits = true;
    start.castNormal = -dir;
    world_->contactTest(&probe.object, start);
    if (maxDistance <= 0.0f) return start.hitCount;

    SweepCollector cb;
    cb.world = this;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.results = results;
    cb.count = start.hitCount;
    cb.length = maxDistance;
    cb.direction = dir;
    const btQuaternion identity(0, 0, 0, 1);
    world_->convexSweepTest(&probe.shape, btTransform(identity, ToBt(origin)),
                            btTransform(identity, ToBt(origin + dir * maxDistance)), cb);
    return cb.count;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    SphereProbe probe(position, radius);
    OverlapCollector cb;
    cb.world = this;
    cb.probe = &probe.object;
    cb.mask = layerMask;
    cb.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    cb.results = results;
    world_->contactTest(&probe.object, cb);
    return cb.count;
}

}  // namespace Smeltry::detail
