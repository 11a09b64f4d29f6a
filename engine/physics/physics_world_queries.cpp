#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"

// Ray casts, sphere casts and overlap tests into the collider objects.
namespace Smeltry::detail {

namespace {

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

// Which collider objects a query tests: its layer mask and whether it sees triggers.
struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    std::uint32_t mask = 0;
    bool hitTriggers = false;
};

// Every collector asks the filter before Bullet tests an object.
template <class Callback>
struct Filtered : Callback {
    QueryFilter filter;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.world->AcceptForQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                            filter.mask, filter.hitTriggers);
    }
};

// The caller's buffer of cast hits, filled over a cast of `length`.
struct HitBuffer {
    std::span<RaycastHit> results;
    int count = 0;
    float length = 0.0f;

    // Records a hit at `fraction` of the cast. Returns the fraction that later objects need to be
    // tested up to: the farthest hit a full buffer still keeps, or the whole cast.
    btScalar Add(const btCollisionObject* o, const glm::vec3& point, const glm::vec3& normal,
                 btScalar fraction) {
        return Limit(InsertHit(results, count, AsCollider(o), point, normal, fraction * length));
    }
    void AddAtStart(Collider* c, const glm::vec3& normal) {
        InsertHit(results, count, c, glm::vec3(0.0f), normal, 0.0f);
    }
    btScalar Limit() const {
        const bool full = count == static_cast<int>(results.size()) && count > 0;
        return Limit(full ? results[count - 1].distance : HUGE_VALF);
    }

  private:
    btScalar Limit(float distance) const { return std::min(1.0f, distance / length); }
};

glm::vec3 WorldNormal(const btCollisionObject* o, const btVector3& normal, bool inWorldSpace) {
    btVector3 n = inWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
    if (n.length2() > 0.0f) n.normalize();
    return ToGlm(n);
}

struct RayCollector final : Filtered<btCollisionWorld::RayResultCallback> {
    HitBuffer hits;
    btVector3 from;
    btVector3 to;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        const glm::vec3 point = ToGlm(from.lerp(to, r.m_hitFraction));
        m_closestHitFraction =
            hits.Add(o, point, WorldNormal(o, r.m_hitNormalLocal, normalInWorldSpace), r.m_hitFraction);
        m_collisionObject = o;
        return r.m_hitFraction;
    }
};

struct SweepCollector final : Filtered<btCollisionWorld::ConvexResultCallback> {
    HitBuffer hits;
    glm::vec3 direction{0.0f};

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        glm::vec3 normal = WorldNormal(o, r.m_hitNormalLocal, normalInWorldSpace);
        // A sweep's normal faces back along the cast.
        if (normal.x * direction.x + normal.y * direction.y + normal.z * direction.z > 0.0f) normal = -normal;
        m_closestHitFraction = hits.Add(o, ToGlm(r.m_hitPointLocal), normal, r.m_hitFraction);
        return r.m_hitFraction;
    }
};

// The collider a contact of the probe is with, when it touches or overlaps the probe.
Collider* Touched(const btManifoldPoint& cp, const btCollisionObject* probe,
                  const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
    if (cp.getDistance() > 0.0f) return nullptr;
    return AsCollider(w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                        : w0->getCollisionObject());
}

struct OverlapCollector final : Filtered<btCollisionWorld::ContactResultCallback> {
    const btCollisionObject* probe = nullptr;
    std::span<Collider*> results;
    int count = 0;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        Collider* c = Touched(cp, probe, w0, w1);
        if (c == nullptr) return 0.0f;
        for (int i = 0; i < count; ++i) {
            if (results[i] == c) return 0.0f;
        }
        if (count < static_cast<int>(results.size())) results[count++] = c;
        return 0.0f;
    }
};

// A sphere cast's colliders that the sphere already overlaps where it starts, as hits at distance 0.
struct StartOverlapCollector final : Filtered<btCollisionWorld::ContactResultCallback> {
    const btCollisionObject* probe = nullptr;
    HitBuffer* hits = nullptr;
    glm::vec3 normal{0.0f};

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (Collider* c = Touched(cp, probe, w0, w1)) hits->AddAtStart(c, normal);
        return 0.0f;
    }
};

}  // namespace

btCollisionObject& PhysicsWorld::PlaceProbe(const glm::vec3& centre, float radius) {
    probeShape_->setUnscaledRadius(std::max(radius, 1e-4f));
    probeObject_->setWorldTransform(ToBt(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    return *probeObject_;
}

int PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                          float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (maxDistance <= 0.0f) return 0;
    const glm::vec3 dir = glm::normalize(direction);
    RayCollector cb;
    cb.filter = {this, layerMask, triggers == QueryTriggerInteraction::Collide};
    cb.hits = {results, 0, maxDistance};
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * maxDistance);
    world_->rayTest(cb.from, cb.to, cb);
    return cb.hits.count;
}

int PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    const glm::vec3 dir = glm::normalize(direction);
    const QueryFilter filter{this, layerMask, triggers == QueryTriggerInteraction::Collide};
    HitBuffer hits{results, 0, maxDistance};
    btCollisionObject& probe = PlaceProbe(origin, radius);

    StartOverlapCollector start;
    start.filter = filter;
    start.probe = &probe;
    start.hits = &hits;
    start.normal = -dir;
    world_->contactTest(&probe, start);
    if (maxDistance <= 0.0f) return hits.count;

    SweepCollector cb;
    cb.filter = filter;
    cb.hits = hits;
    cb.direction = dir;
    // A buffer the start already filled leaves the sweep nothing to find.
    cb.m_closestHitFraction = cb.hits.Limit();
    const btQuaternion identity(0, 0, 0, 1);
    world_->convexSweepTest(probeShape_.get(), btTransform(identity, ToBt(origin)),
                            btTransform(identity, ToBt(origin + dir * maxDistance)), cb);
    return cb.hits.count;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    btCollisionObject& probe = PlaceProbe(position, radius);
    OverlapCollector cb;
    cb.filter = {this, layerMask, triggers == QueryTriggerInteraction::Collide};
    cb.probe = &probe;
    cb.results = results;
    world_->contactTest(&probe, cb);
    return cb.count;
}

}  // namespace Smeltry::detail
