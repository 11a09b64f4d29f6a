/*
 * Carries component and transform state into Bullet, comparing stored copies to find what changed.
 * Transform watches and MarkDirty put colliders into two queues: a query drains the pose queue
 * with a partial sync, a step drains both with a full one. In a step, body poses come first, then
 * colliders, which may join or leave a body's compound shape, then body settings. Objects whose
 * pairing rules changed are taken out of Bullet's world and added again.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/object/debug.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

// Bringing Bullet's objects up to date with the components and transforms they stand for.
namespace Smeltry::detail {

namespace {

// Exact comparison without tolerance, meant for stored copies of values computed the same way. A
// quaternion and its negative count as different, which costs at most a needless update.
bool PoseDiffers(const glm::vec3& p, const glm::quat& q, const glm::vec3& p2, const glm::quat& q2) {
    return p != p2 || q != q2;
}

}  // namespace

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
        // The body's compound carries the contacts, so the collider's own object must not push as
        // well.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c->object_->setCollisionFlags(flags);
    c->lastTrigger_ = c->isTrigger_;
}

// Rebuilds the shape if its key changed, settles body, layer and trigger flag when full, then
// moves or re-adds the object, and on a full sync places the shape in the body's compound. A
// pose-only sync leaves fullPending_ set, so the next step does the rest.
void PhysicsWorld::SyncCollider(Collider* c, bool full) {
    Transform* t = c->GetTransform();
    const glm::vec3 lossy = t->LossyScale();
    // The sign of a mirrored scale is dropped: (-2, 1, 1) builds the shape for (2, 1, 1).
    const glm::vec3 scale{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)};
    const Collider::ShapeKey key = c->MakeShapeKey(scale);
    bool reinsert = false;

    if (!c->shape_ || key != c->shapeKey_) {
        // The compound and the object must let go of the old shape before BuildShape's result
        // replaces it; RemovePart also uses the old pointer to find the part. Only a full sync
        // adds the part again.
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
        // A body not yet in the world counts as none; AddBody syncs its colliders once it is.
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
    // Queries stop here: compound shapes matter only to a step, and triggers do not join them.
    if (!full || rb == nullptr || c->isTrigger_) return;
    if (!c->SupportsDynamicBody()) {
        // Logged once per collider; on a kinematic body the mesh is left out silently.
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
    // Turns the synced pose, which must be current, into the body's space: a body at (1, 0, 0)
    // without rotation and a collider at (1, 2, 0) give (0, 2, 0).
    const glm::vec3 local = inverse * (c->syncedPosition_ - bt->Position());
    const glm::quat localRotation = inverse * c->syncedRotation_;
    for (std::size_t i = 0; i < rb->parts_.size(); ++i) {
        auto& part = rb->parts_[i];
        if (part.collider.Get() != c) continue;
        // Nothing changed, so partsDirty_ stays as it is and this part causes no new mass
        // calculation.
        if (part.shape == c->shape_.get() && !PoseDiffers(local, localRotation, part.position, part.rotation))
            return;
        part.position = local;
        part.rotation = localRotation;
        part.shape = c->shape_.get();
        rb->compound_->updateChildTransform(static_cast<int>(i), ToBt(local, localRotation), true);
        rb->partsDirty_ = true;
        return;
    }
    // Appended to both lists, so an index in parts_ names the same child of the compound.
    rb->parts_.push_back({Ref<Collider>(c), local, localRotation, c->shape_.get()});
    rb->compound_->addChildShape(ToBt(local, localRotation), c->shape_.get());
    rb->partsDirty_ = true;
}

void PhysicsWorld::RemovePart(Rigidbody* rb, Collider* c) {
    for (std::size_t i = 0; i < rb->parts_.size(); ++i) {
        // The shape also identifies the part, for when the ref no longer yields the collider.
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
        if (Collider* c = rb->parts_.back().collider.Get()) {
            c->body_.Reset();
            MarkDirty(c);
        }
        rb->parts_.pop_back();
    }
    // Colliders that were only waiting to join also let go; all of them become static or join
    // another body at the next step.
    for (auto& e : colliders_) {
        // Triggers and mesh colliders, for example, can have body_ set without holding a part.
        if (e.raw->body_.Get() != rb) continue;
        e.raw->body_.Reset();
        MarkDirty(e.raw);
    }
    rb->partsDirty_ = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    const bool kinematicChanged = rb->appliedKinematic_ != rb->isKinematic_;
    const bool needMass = kinematicChanged || rb->partsDirty_ || rb->appliedMass_ != rb->mass_;
    // Taking the body out drops its pairs, so the filter judges it again by its new state when it
    // is added below.
    if (kinematicChanged) world_->removeRigidBody(body);
    if (needMass) {
        rb->ApplyMassAndFlags();
        if (rb->isKinematic_) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // Bullet derives the gravity force from the mass when gravity is set, so a new mass needs it
    // set again.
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
    // A factor of 0 blocks an axis: FreezePositionY alone gives (1, 0, 1). Set again after a mass
    // change, because Bullet multiplies the inverse mass by the linear factor when that factor is
    // set.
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
    // Layer and detection feed the pair rules, so a change re-adds the body. AddBody calls this
    // before the body has a broadphase handle, which skips the step.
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
    // Compares with the pose last exchanged with the transform, so Simulate's own write is no
    // teleport, while a move made elsewhere is.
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
    for (auto& e : colliders_) {
        // -1 differs from layers 0 to 31, so the next full sync sees a change and re-adds the
        // object; the pairs stay as they are until then.
        e.raw->syncedLayer_ = -1;
        MarkDirty(e.raw);
    }
    for (auto& e : bodies_) e.raw->syncedLayer_ = -1;
}

void PhysicsWorld::MarkDirty(Collider* c) {
    if (!c->inWorld_) return;
    if (!c->posePending_) {
        c->posePending_ = true;
        poseQueue_.emplace_back(c);
    }
    if (!c->fullPending_) {
        c->fullPending_ = true;
        fullQueue_.emplace_back(c);
    }
}

// The watch's owner is cast to Collider without a check, so another kind of component must not
// register a watch.
void PhysicsWorld::TakeTransformChanges() {
    changedWatches_.clear();
    TransformWatch::TakeChanged(changedWatches_);
    // Only colliders watch transforms, each one its own.
    for (TransformWatch* w : changedWatches_) MarkDirty(static_cast<Collider*>(w->Owner()));
    changedWatches_.clear();
}

void PhysicsWorld::SyncColliderPoses() {
    TakeTransformChanges();
    for (std::size_t i = 0; i < poseQueue_.size(); ++i) {
        Collider* c = poseQueue_[i].Get();
        if (c == nullptr || !c->posePending_) continue;
        c->posePending_ = false;
        SyncCollider(c, false);
    }
    poseQueue_.clear();
}

void PhysicsWorld::SyncAll() {
    TakeTransformChanges();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (Rigidbody* rb = bodies_[i].ref.Get()) SyncBody(rb);
    }
    for (std::size_t i = 0; i < fullQueue_.size(); ++i) {
        Collider* c = fullQueue_[i].Get();
        if (c == nullptr || !c->fullPending_) continue;
        c->posePending_ = false;
        c->fullPending_ = false;
        SyncCollider(c, true);
    }
    fullQueue_.clear();
    poseQueue_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        // Comes last because colliders joining or leaving above set partsDirty_, which makes the
        // body's mass due for an update.
        if (Rigidbody* rb = bodies_[i].ref.Get()) ApplyBodySettings(rb);
    }
}

}  // namespace Smeltry::detail
