// Cost of the game's hot physics queries beside Bullet's own calls in the same run: ray and sphere
// casts into a still scene of a few hundred colliders, as bullets and sensors do every frame, and a
// crowd whose colliders all move every frame, as an encounter's zombies do.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/math/random.h"
#include "engine/object/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace {

using namespace Smeltry;

constexpr int kCastsIntoStillScene = 1000;
constexpr int kCastsPerCrowdFrame = 100;
constexpr float kCastRadius = 0.1f;
constexpr float kCastLength = 30.0f;

struct Engine {
    Engine() {
        Debug::SetPrintLevel(LogLevel::None);
        RegisterEngineTypes();
        Application::Initialize();
    }
    ~Engine() { Application::Shutdown(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
};

glm::vec3 CastDirection(int i) {
    const float angle = static_cast<float>(i) * 0.37f;
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

// What a caller of Bullet writes to keep every hit of a sweep, as the engine's sphere cast does.
struct AllSweepHits final : btCollisionWorld::ConvexResultCallback {
    int count = 0;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        ++count;
        return r.m_hitFraction;
    }
};

// The ray's counterpart with Bullet's own all-hits callback, emptied (keeping its storage) each time.
struct ReusedAllRayHits {
    btCollisionWorld::AllHitsRayResultCallback cb{btVector3(0, 0, 0), btVector3(0, 0, 0)};
    btCollisionWorld::AllHitsRayResultCallback& Reset(const btVector3& from, const btVector3& to) {
        cb.m_collisionObjects.resize(0);
        cb.m_hitNormalWorld.resize(0);
        cb.m_hitPointWorld.resize(0);
        cb.m_hitFractions.resize(0);
        cb.m_closestHitFraction = 1.0f;
        cb.m_collisionObject = nullptr;
        cb.m_rayFromWorld = from;
        cb.m_rayToWorld = to;
        return cb;
    }
};

// ---- A still scene of 300 colliders -------------------------------------------------------------

// 300 colliders scattered over a 40 m square, a third each of boxes, balls and capsules.
void BuildStillScene() {
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        Trellin* t = Trellin::Create("Collider");
        t->GetTransform()->SetPosition(
            {Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 3.0f), Random::Range(-20.0f, 20.0f)});
        switch (i % 3) {
            case 0:
                t->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
                break;
            case 1:
                t->AddComponent<SphereCollider>()->SetRadius(0.5f);
                break;
            default:
                t->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
                break;
        }
    }
}

// The Bullet world under the engine's, holding the very same 300 collider objects.
btDiscreteDynamicsWorld* StillSceneBulletWorld() {
    detail::PhysicsWorld::Current()->SyncAll();
    return detail::PhysicsWorld::Current()->World();
}

const glm::vec3 kStillOrigin{0.0f, 1.0f, 0.0f};

// Times the still scene's casts, `cast(i)` returning what cast i found, in a fresh engine. The cast
// is made once the scene stands, so that it may take the scene's Bullet world.
template <class MakeCast>
void CastIntoStillScene(benchmark::State& state, MakeCast makeCast) {
    Engine engine;
    BuildStillScene();
    auto cast = makeCast();
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kCastsIntoStillScene; ++i) total += cast(i);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kCastsIntoStillScene);
}

void RaycastNonAllocInto300Colliders(benchmark::State& state) {
    CastIntoStillScene(state, [] {
        return [hits = std::array<RaycastHit, 32>{}](int i) mutable {
            return Physics::RaycastNonAlloc(kStillOrigin, CastDirection(i), hits, kCastLength);
        };
    });
}
BENCHMARK(RaycastNonAllocInto300Colliders)->Unit(benchmark::kMillisecond);

void BulletRayTestAllHitsInto300Colliders(benchmark::State& state) {
    CastIntoStillScene(state, [] {
        return [world = StillSceneBulletWorld(), reused = std::make_unique<ReusedAllRayHits>()](int i) {
            const btVector3 from = ToBullet(kStillOrigin);
            const btVector3 to = ToBullet(kStillOrigin + CastDirection(i) * kCastLength);
            auto& cb = reused->Reset(from, to);
            world->rayTest(from, to, cb);
            return cb.m_collisionObjects.size();
        };
    });
}
BENCHMARK(BulletRayTestAllHitsInto300Colliders)->Unit(benchmark::kMillisecond);

void SphereCastNonAllocInto300Colliders(benchmark::State& state) {
    CastIntoStillScene(state, [] {
        return [hits = std::array<RaycastHit, 32>{}](int i) mutable {
            return Physics::SphereCastNonAlloc(kStillOrigin, kCastRadius, CastDirection(i), hits,
                                               kCastLength);
        };
    });
}
BENCHMARK(SphereCastNonAllocInto300Colliders)->Unit(benchmark::kMillisecond);

void BulletConvexSweepTestAllHitsInto300Colliders(benchmark::State& state) {
    CastIntoStillScene(state, [] {
        return
            [world = StillSceneBulletWorld(), sphere = std::make_unique<btSphereShape>(kCastRadius)](int i) {
                const btQuaternion identity(0, 0, 0, 1);
                AllSweepHits cb;
                world->convexSweepTest(
                    sphere.get(), btTransform(identity, ToBullet(kStillOrigin)),
                    btTransform(identity, ToBullet(kStillOrigin + CastDirection(i) * kCastLength)), cb);
                return cb.count;
            };
    });
}
BENCHMARK(BulletConvexSweepTestAllHitsInto300Colliders)->Unit(benchmark::kMillisecond);

// ---- A crowd of 24 groups of 15 capsules, every one moving every frame ------------------------

constexpr int kGroups = 24;
constexpr int kCapsulesPerGroup = 15;
constexpr float kCapsuleRadius = 0.15f;
constexpr float kCapsuleHeight = 0.6f;

// Where a group stands in frame `frame`: walking round a ring 10 m out, turning as it goes.
glm::vec3 GroupPosition(int group, int frame) {
    const float angle = static_cast<float>(group) * 0.2618f + static_cast<float>(frame) * 0.01f;
    return {10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)};
}
glm::quat GroupRotation(int group, int frame) {
    return glm::angleAxis(static_cast<float>(group) + static_cast<float>(frame) * 0.05f, glm::vec3(0, 1, 0));
}
// A capsule's place in its group: five rows of three, a body's height and width.
glm::vec3 CapsuleOffset(int index) {
    return {static_cast<float>(index % 3) * 0.35f - 0.35f, 0.2f + static_cast<float>(index / 3) * 0.4f, 0.0f};
}
glm::vec3 CrowdCastOrigin(int i) {
    return {0.0f, 0.3f + static_cast<float>(i % 5) * 0.4f, 0.0f};
}

std::vector<Transform*> BuildCrowd() {
    std::vector<Transform*> groups;
    for (int g = 0; g < kGroups; ++g) {
        Trellin* root = Trellin::Create("Group");
        root->GetTransform()->SetPositionAndRotation(GroupPosition(g, 0), GroupRotation(g, 0));
        for (int c = 0; c < kCapsulesPerGroup; ++c) {
            Trellin* part = Trellin::Create("Part", root->GetTransform());
            part->GetTransform()->SetLocalPosition(CapsuleOffset(c));
            auto* capsule = part->AddComponent<CapsuleCollider>();
            capsule->SetRadius(kCapsuleRadius);
            capsule->SetHeight(kCapsuleHeight);
        }
        groups.push_back(root->GetTransform());
    }
    return groups;
}

void MoveCrowd(const std::vector<Transform*>& groups, int frame) {
    for (int g = 0; g < kGroups; ++g) {
        groups[static_cast<std::size_t>(g)]->SetPositionAndRotation(GroupPosition(g, frame),
                                                                    GroupRotation(g, frame));
    }
}

void CrowdFrameMoveAndSphereCast(benchmark::State& state) {
    Engine engine;
    const std::vector<Transform*> groups = BuildCrowd();
    std::array<RaycastHit, 32> hits;
    int frame = 0;
    for (auto _ : state) {
        MoveCrowd(groups, ++frame);
        int total = 0;
        for (int i = 0; i < kCastsPerCrowdFrame; ++i) {
            total += Physics::SphereCastNonAlloc(CrowdCastOrigin(i), kCastRadius, CastDirection(i), hits,
                                                 kCastLength);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(CrowdFrameMoveAndSphereCast)->Unit(benchmark::kMicrosecond);

// The sync alone: the crowd moves and one query brings the colliders up to date.
void CrowdFrameMoveAndOneRaycast(benchmark::State& state) {
    Engine engine;
    const std::vector<Transform*> groups = BuildCrowd();
    std::array<RaycastHit, 1> hits;
    int frame = 0;
    for (auto _ : state) {
        MoveCrowd(groups, ++frame);
        benchmark::DoNotOptimize(Physics::RaycastNonAlloc({0, 50, 0}, {0, 1, 0}, hits, 1.0f));
    }
}
BENCHMARK(CrowdFrameMoveAndOneRaycast)->Unit(benchmark::kMicrosecond);

// The same crowd straight in Bullet: each frame sets every capsule's pose and box, then sweeps.
struct BulletCrowd {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btCapsuleShape shape{kCapsuleRadius, kCapsuleHeight - 2.0f * kCapsuleRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletCrowd() {
        for (int i = 0; i < kGroups * kCapsulesPerGroup; ++i) {
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(&shape);
            world.addCollisionObject(objects.back().get());
        }
        Move(0);
    }
    ~BulletCrowd() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    BulletCrowd(const BulletCrowd&) = delete;
    BulletCrowd& operator=(const BulletCrowd&) = delete;

    void Move(int frame) {
        for (int g = 0; g < kGroups; ++g) {
            const glm::quat q = GroupRotation(g, frame);
            const btTransform group(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(GroupPosition(g, frame)));
            for (int c = 0; c < kCapsulesPerGroup; ++c) {
                btCollisionObject* o = objects[static_cast<std::size_t>(g * kCapsulesPerGroup + c)].get();
                o->setWorldTransform(group *
                                     btTransform(btQuaternion::getIdentity(), ToBullet(CapsuleOffset(c))));
                world.updateSingleAabb(o);
            }
        }
    }
};

void BulletCrowdFrameMoveAndConvexSweepTest(benchmark::State& state) {
    BulletCrowd crowd;
    btSphereShape sphere(kCastRadius);
    const btQuaternion identity(0, 0, 0, 1);
    int frame = 0;
    for (auto _ : state) {
        crowd.Move(++frame);
        int total = 0;
        for (int i = 0; i < kCastsPerCrowdFrame; ++i) {
            AllSweepHits cb;
            const glm::vec3 origin = CrowdCastOrigin(i);
            crowd.world.convexSweepTest(
                &sphere, btTransform(identity, ToBullet(origin)),
                btTransform(identity, ToBullet(origin + CastDirection(i) * kCastLength)), cb);
            total += cb.count;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BulletCrowdFrameMoveAndConvexSweepTest)->Unit(benchmark::kMicrosecond);

void BulletCrowdFrameMoveOnly(benchmark::State& state) {
    BulletCrowd crowd;
    int frame = 0;
    for (auto _ : state) {
        crowd.Move(++frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BulletCrowdFrameMoveOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
