/*
 * Tests the Physics queries against real colliders: what they hit, in what order, under which
 * filters, and after which changes. No test steps the world, so a collider that is found was
 * brought up to date by the query itself. Objects stand at round coordinates, which lets the
 * expected distances be worked out by hand as centre minus half the depth. The allocation test has
 * two ways of counting, chosen at compile time, and the block ahead of the tests serves the
 * sanitizer one.
 */
#include "engine/physics/physics.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>

#include <gtest/gtest.h>

#include "engine/math/vector3.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"

// Counts heap allocations while a test asks. Under AddressSanitizer its allocator hooks see every
// malloc and new, Bullet's included; elsewhere the shared allocation counter counts operator new.
#if defined(__SANITIZE_ADDRESS__)
namespace {
// The hook stays installed for the whole program, so this flag limits the count to the stretch
// being measured. Both values are atomic because the hook runs on whichever thread allocates.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The sanitizer runtime's own hook, declared here as GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
// Runs inside the allocator, so it must not allocate itself. Relaxed order is enough for a plain
// tally.
void CountMalloc(const volatile void*, std::size_t) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
// Allocations are what is counted, so the free half of the pair has nothing to do.
void IgnoreFree(const volatile void*) {}
// A namespace-scope variable makes the installation run during static initialisation, before any
// test starts. Its value is not read.
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree);
}  // namespace
#endif

namespace Smeltry {
namespace {

using Testing::MakeBox;
using Testing::MakeSphere;
using Testing::VecNear;

class PhysicsTest : public Testing::EngineFixture {};

TEST_F(PhysicsTest, RaycastFindsTheNearestFaceWithItsNormalAndCollider) {
    // The box reaches from z = 4 to z = 6, so a ray from the origin meets the near face after 4,
    // and the normal points back along the ray.
    auto* box = MakeBox("Box", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_TRUE(VecNear(hit.point, {0, 0, 4}, 1e-3f));
    EXPECT_TRUE(VecNear(hit.normal, {0, 0, -1}, 1e-3f));
    EXPECT_EQ(hit.collider(), box);
    EXPECT_EQ(hit.transform(), box->GetTransform());
    // The box has no body, so the hit has none to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Ends 0.1 short of the face at z = 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 3.9f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back(), hit, 100.0f)) << "wrong way";
    // A zero vector cannot be normalised, so CastIsValid turns the cast away before the world is
    // asked.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, glm::vec3(0.0f), hit, 100.0f)) << "no direction";
}

TEST_F(PhysicsTest, RaycastHitsEachShapeKind) {
    auto* capsule = Testing::MakeObject("Capsule", {0, 0, 10})->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height takes in both caps: 3 less two radii of 0.5 leaves a straight part of 2, from x =
    // -1 to x = 1. A ray at x = 0.5 therefore meets the side at z = 10 - 0.5 = 9.5.
    capsule->SetHeight(3.0f);
    capsule->SetDirection(0);  // lying along X: the ray meets its side
    auto* mesh = Testing::MakeObject("Floor", {0, -1, 0})->AddComponent<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2. Their winding makes the normal
    // point up, which the downward ray below relies on.
    mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, Vector3::forward(), hit, 100.0f));
    EXPECT_EQ(hit.collider(), capsule);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Past the straight part the ray meets the cap: a ball of 0.5 m around x = 1.
    ASSERT_TRUE(Physics::Raycast({1.2f, 0, 0}, Vector3::forward(), hit, 100.0f));
    // The ray passes 0.2 beside the cap's centre, so the surface lies sqrt(0.25 - 0.04), about
    // 0.458, in front of z = 10, which gives about 9.542.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.25f - 0.04f), 1e-3f);
    // At x = 1, z = 1 the ray lands right on the shared diagonal, where a gap between the
    // triangles would show. The floor is at y = -1, so from y = 5 the distance is 6.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit, 100.0f));
    EXPECT_EQ(hit.collider(), mesh);
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_TRUE(VecNear(hit.normal, {0, 1, 0}, 1e-3f));
}

TEST_F(PhysicsTest, RaycastNonAllocSortsByDistanceAndKeepsTheNearestWhenTheBufferIsShort) {
    // Made far to near so that neither creation nor world order happens to be the answer.
    auto* far = MakeBox("Far", {0, 0, 5});
    auto* middle = MakeBox("Middle", {0, 0, 3});
    auto* near = MakeBox("Near", {0, 0, 1.5f});

    std::array<RaycastHit, 8> all;
    // The return value is the number of hits, 3, and not the room in the buffer. The boxes are 1
    // deep, so each face lies 0.5 before its centre: 1.5 gives 1.0, 3 gives 2.5 and 5 gives 4.5.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), all, 100.0f), 3);
    EXPECT_EQ(all[0].collider(), near);
    EXPECT_EQ(all[1].collider(), middle);
    EXPECT_EQ(all[2].collider(), far);
    EXPECT_NEAR(all[0].distance, 1.0f, 1e-3f);
    EXPECT_NEAR(all[1].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(all[2].distance, 4.5f, 1e-3f);

    std::array<RaycastHit, 2> two;
    // The far box was made first, so a query that merely stopped once the buffer was full could
    // keep the wrong one.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), two, 100.0f), 2);
    EXPECT_EQ(two[0].collider(), near);
    EXPECT_EQ(two[1].collider(), middle);
}

TEST_F(PhysicsTest, QueriesHonourLayerMasksAndTriggerSettings) {
    const int enemy = LayerMask::NameToLayer("Enemy");
    // The four boxes stand in a row on the z axis: hidden at 0.5, zone at 1, zombie at 2 and wall
    // at 3. Whatever a filter removes thus changes which collider is nearest as well as the count.
    auto* wall = MakeBox("Wall", {0, 0, 3}, glm::vec3(1.0f), LayerMask::NameToLayer("Wall"));
    auto* zombie = MakeBox("Zombie", {0, 0, 2}, glm::vec3(0.5f), enemy);
    auto* zone = MakeBox("Zone", {0, 0, 1}, glm::vec3(0.5f));
    zone->SetIsTrigger(true);
    auto* hidden = MakeBox("Hidden", {0, 0, 0.5f}, glm::vec3(0.2f), Layers::IgnoreRaycast);

    struct Case {
        const char* name;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        Collider* nearest;
        int count;
    };
    // The default mask drops the hidden box and leaves 3 with the zone nearest. Leaving out
    // triggers as well drops the zone, so 2 remain and the zombie is nearest.
    const Case cases[] = {
        {"default mask leaves out Ignore Raycast", Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, true, zone, 3},
        {"all layers", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, hidden, 4},
        {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, zombie, 2},
        {"global setting off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
         zombie, 2},
        {"collide overrides the global setting", Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Collide, false, zone, 3},
        {"walls only", LayerMask::GetMask("Wall"), QueryTriggerInteraction::Collide, true, wall, 1},
        {"enemies and walls", LayerMask::GetMask("Enemy", "Wall"), QueryTriggerInteraction::Collide, true,
         zombie, 2},
        {"nothing", 0u, QueryTriggerInteraction::Collide, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting lives in the world and outlasts a case, so it is set anew for each one.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        std::array<RaycastHit, 8> hits;
        const int n =
            Physics::RaycastNonAlloc({0, 0, -1}, Vector3::forward(), hits, 100.0f, c.mask, c.triggers);
        EXPECT_EQ(n, c.count);
        if (n > 0) {
            EXPECT_EQ(hits[0].collider(), c.nearest);
        }
        std::array<Collider*, 8> found{};
        // The sphere reaches from z = -1.5 to z = 4.5 and so covers all four boxes. Only the
        // filters can lower the count, which is why it must equal the ray's.
        const int overlaps = Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 3.0f, found, c.mask, c.triggers);
        EXPECT_EQ(overlaps, c.count) << "overlap";
    }
}

TEST_F(PhysicsTest, SphereCastReportsOverlapsAtTheStartAsDistanceZero) {
    // The ball spans x = 0 to x = 1, inside the cast sphere of radius 1 before that has moved at
    // all.
    auto* inside = MakeSphere("Inside", {0.5f, 0, 0}, 0.5f);
    auto* ahead = MakeBox("Ahead", {0, 0, 5}, {2, 2, 2});
    auto* beside = MakeBox("Beside", {2, 0, 5}, {1, 1, 1});  // 0.5 m clear of a sphere of radius 1

    std::array<RaycastHit, 4> hits;
    const int n = Physics::SphereCastNonAlloc({0, 0, 0}, 1.0f, Vector3::forward(), hits, 100.0f);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider(), inside);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_TRUE(VecNear(hits[0].point, glm::vec3(0.0f)));
    EXPECT_TRUE(VecNear(hits[0].normal, {0, 0, -1}));
    EXPECT_EQ(hits[1].collider(), ahead);
    // The sphere's centre stops one radius before the face at z = 4, so it travels 4 - 1 = 3. The
    // hit point lies on the face, not at the centre.
    EXPECT_NEAR(hits[1].distance, 3.0f, 1e-2f);
    EXPECT_NEAR(hits[1].point.z, 4.0f, 1e-2f);
    EXPECT_TRUE(VecNear(hits[1].normal, {0, 0, -1}, 1e-2f));
    (void)beside;

    // A wider sphere reaches the side box too; the buffer of one keeps the start overlap.
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 1.6f, Vector3::forward(), hits, 100.0f), 3);
    // The start overlap has distance 0, while the box ahead is reached after 4 - 1.6 = 2.4, so the
    // single slot must go to the ball.
    std::array<RaycastHit, 1> one;
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 1.6f, Vector3::forward(), one, 100.0f), 1);
    EXPECT_EQ(one[0].collider(), inside);
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsWithoutAStep) {
    auto* box = MakeBox("Box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));

    // Both places are tried after the move: the old one must be empty and the new one filled.
    box->GetTransform()->SetPosition({0, 10, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit)) << "still found where it was";
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Scale and a moved parent count too.
    Trellin* parent = Testing::MakeObject("Parent", {0, 10, 5});
    // The parent stands exactly where the box is and the box keeps its world position, so scaling
    // the parent grows the box about its own centre. At scale 4 it is 4 deep, and the face lies at
    // 5 - 2 = 3.
    box->GetTransform()->SetParent(parent->GetTransform());
    parent->GetTransform()->SetLocalScale(glm::vec3(4.0f));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // The centre is now at z = 15 with a half depth of 2, hence 13.
    parent->GetTransform()->SetPosition({0, 10, 15});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 13.0f, 1e-3f);

    // Fields written straight into the collider (as loading does) are picked up as well.
    box->SetSize(glm::vec3(2.0f));
    // Size 2 times the parent's scale of 4 makes a depth of 8, so the face lies at 15 - 4 = 11.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 11.0f, 1e-3f);
}

// Queries sync only what changed since the last one, so every kind of change must reach the
// collider: through its own transform, an ancestor, the hierarchy, or a trip out of the world.
TEST_F(PhysicsTest, QueriesSeeEveryChangeThatMovesAColliderSinceTheLastQuery) {
    struct Rig {
        Trellin* root;
        Trellin* parent;
        BoxCollider* box;    // a unit box at local (0, 0, 5) under parent under root
        Trellin* elsewhere;  // an empty object at (0, 10, 0)
    };
    // The change runs between two queries; the second one, along the given ray, must then hit the
    // box at the given distance.
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
    };
    // A quarter turn about Y carries +Z onto +X, so the box goes from (0, 0, 5) to (5, 0, 0) and
    // its case casts to the right.
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Most distances are 5 - 0.5 = 4.5 for the unit box. A parent scaled by 2 moves the centre to
    // 10 and makes the half depth 1, which gives 9.
    const Case cases[] = {
        {"root moved",
         [](Rig& r) {
             r.root->GetTransform()->SetPosition({0, 10, 0});
         },
         {0, 10, 0},
         Vector3::forward(),
         4.5f},
        {"parent turned",
         [&](Rig& r) { r.parent->GetTransform()->SetLocalRotation(quarterTurn); },
         {0, 0, 0},
         Vector3::right(),
         4.5f},
        {"parent scaled",
         [](Rig& r) { r.parent->GetTransform()->SetLocalScale(glm::vec3(2.0f)); },
         {0, 0, 0},
         Vector3::forward(),
         9.0f},
        {"reparented, then its new parent moved",
         [](Rig& r) {
             // Passing false keeps the local position and not the world one, so the box jumps to
             // (0, 10, 5) under its new parent.
             r.box->GetTransform()->SetParent(r.elsewhere->GetTransform(), false);
             RaycastHit between;
             // This query uses up the change made by the reparenting. The move that follows must
             // then reach the box through the new parent alone.
             Physics::Raycast({0, 10, 0}, Vector3::forward(), between);
             r.elsewhere->GetTransform()->SetPosition({0, 20, 0});
         },
         {0, 20, 0},
         Vector3::forward(),
         4.5f},
        {"parent deactivated, root moved, parent reactivated",
         [](Rig& r) {
             // The root moves while the box is out of the world, so the new position has to be
             // picked up when the box returns.
             r.parent->SetActive(false);
             r.root->GetTransform()->SetPosition({0, 10, 0});
             r.parent->SetActive(true);
         },
         {0, 10, 0},
         Vector3::forward(),
         4.5f},
        {"object deactivated and reactivated",
         [](Rig& r) {
             // Nothing moves here; the box must simply come back where it was.
             r.box->GetTrellin()->SetActive(false);
             r.box->GetTrellin()->SetActive(true);
         },
         {0, 0, 0},
         Vector3::forward(),
         4.5f},
        {"moved while disabled",
         [](Rig& r) {
             // Disabling the component takes it out by another way than deactivating the object.
             // Its new centre at z = 8 gives 7.5.
             r.box->SetEnabled(false);
             r.box->GetTransform()->SetLocalPosition({0, 0, 8});
             r.box->SetEnabled(true);
         },
         {0, 0, 0},
         Vector3::forward(),
         7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // A new rig for each case keeps one change from affecting the next.
        rig.root = Testing::MakeObject("Root", {0, 0, 0});
        rig.parent = Trellin::Create("Parent", rig.root->GetTransform());
        rig.box = Trellin::Create("Box", rig.parent->GetTransform())->AddComponent<BoxCollider>();
        rig.box->GetTransform()->SetLocalPosition({0, 0, 5});
        rig.elsewhere = Testing::MakeObject("Elsewhere", {0, 10, 0});
        RaycastHit hit;
        // Without this query the box would still be waiting for its first sync, and the later cast
        // would find it even if the change went unnoticed.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit)) << "synced once before the change";

        c.change(rig);
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider(), rig.box);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Both trees are destroyed because the reparenting case leaves the box under the second
        // one. A box left behind could be hit by a later case.
        Object::DestroyImmediate(rig.root);
        Object::DestroyImmediate(rig.elsewhere);
    }
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* box = MakeBox("Box", {0, 0, 5});
    std::array<RaycastHit, 4> hits;
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 1);

    // The component's own switch and the object's active flag are tried in turn. The collider must
    // vanish and return with each.
    box->SetEnabled(false);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 0);
    box->SetEnabled(true);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 1);
    box->GetTrellin()->SetActive(false);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 0);
    box->GetTrellin()->SetActive(true);
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 1);

    // A hit kept past the collider's end reads null instead of dangling.
    Object::DestroyImmediate(box->GetTrellin());
    // The hit still comes from the query made just before the object was destroyed.
    EXPECT_EQ(hits[0].collider(), nullptr);
    EXPECT_EQ(hits[0].transform(), nullptr);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), hits), 0);
}

TEST_F(PhysicsTest, WarmedQueriesAllocateNothing) {
    // Boxes and balls are staggered along z with varying x, so the forward casts meet many of them
    // and pass others by.
    for (int i = 0; i < 20; ++i) {
        MakeBox("Box", {static_cast<float>(i % 5) - 2.0f, 0, 3.0f + static_cast<float>(i)}, glm::vec3(0.8f));
        MakeSphere("Ball", {static_cast<float>(i % 3) - 1.0f, 0.5f, 2.0f + static_cast<float>(i)}, 0.4f);
    }
    auto* mesh = Testing::MakeObject("Floor", {0, -1, 0})->AddComponent<MeshCollider>();
    mesh->SetMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3});
    std::array<RaycastHit, 32> hits;
    std::array<Collider*, 32> found{};
    // The hits are added up so that the test can tell queries that found something from queries
    // that did no work.
    auto queries = [&] {
        int total = 0;
        total += Physics::RaycastNonAlloc({0, 0.2f, 0}, Vector3::forward(), hits, 100.0f);
        total += Physics::SphereCastNonAlloc({0, 0.2f, 0}, 0.6f, Vector3::forward(), hits, 100.0f);
        // Straight below this start stands the box made at i = 2, at x = 0 and z = 5, with the
        // mesh floor under it. The cast thus works on the triangle mesh as well as on a simple
        // shape.
        total += Physics::SphereCastNonAlloc({0, 5, 5}, 0.5f, Vector3::down(), hits, 100.0f);
        total += Physics::OverlapSphereNonAlloc({0, 0, 6}, 3.0f, found);
        RaycastHit one;
        total += Physics::Raycast({0, 5, 5}, Vector3::down(), one, 100.0f) ? 1 : 0;
        return total;
    };
    for (int i = 0; i < 3; ++i) queries();  // Bullet grows its pools and stacks on first use

#if defined(__SANITIZE_ADDRESS__)
    // The tally is cleared before counting is switched on, and counting is off again before the
    // tally is read, so just the queries fall between.
    g_allocations = 0;
    g_counting = true;
    const int total = queries();
    g_counting = false;
    const long allocations = g_allocations.load();
#else
    Testing::AllocationCounter counter;
    const int total = queries();
    // Read before the expectations run, as gtest may allocate for its own use.
    const long allocations = static_cast<long>(counter.Allocations());
#endif
    EXPECT_GT(total, 20) << "the queries must find things for the count to mean anything";
    EXPECT_EQ(allocations, 0);
}

TEST_F(PhysicsTest, EachRunStartsWithAnEmptyWorldAndDefaultSettings) {
    MakeBox("Box", {0, 0, 5});
    // These settings are moved off their defaults, so a value carried over into the next run would
    // show.
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(false);
    Physics::IgnoreLayerCollision(3, 4);
    // Ends one run and starts another within the same process. The settings are kept in the world,
    // so the new run needs a new world to get the defaults back.
    Application::Shutdown();
    Application::Initialize();
    // The box of the first run must be gone along with its collider.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    EXPECT_TRUE(VecNear(Physics::gravity(), {0, -9.81f, 0}));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_FALSE(Physics::autoSimulation());
}

}  // namespace
}  // namespace Smeltry
