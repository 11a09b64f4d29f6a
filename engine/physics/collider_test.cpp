/*
 * Checks trigger calls, layer filtering, bounds and mesh input by running colliders through the
 * physics world. The fixture sets up a trigger zone and a kinematic ball, each with a log of the
 * calls it gets. Most tests move or change one of the two, step the simulation and then compare
 * the logs.
 */
#include "engine/physics/collider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/exceptions.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

using Testing::VecNear;

// Writes down every trigger call it gets, by the other collider's object name.
class TriggerLog final : public Cogwork {
    SMELTRY_TYPE(TriggerLog, Cogwork)
  public:
    std::vector<std::string> calls;
    bool destroyOnEnter = false;

  protected:
    void OnTriggerEnter(Collider* other) override {
        calls.push_back("enter " + other->Name());
        // The log is a component of the object destroyed here, so the call is recorded first and
        // no member may be touched afterwards.
        if (destroyOnEnter) Object::DestroyImmediate(GetTrellin());
    }
    void OnTriggerExit(Collider* other) override { calls.push_back("exit " + other->Name()); }
};

// A trigger zone at the origin and a kinematic ball that can be moved in and out of it.
class ColliderTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        zone = Testing::MakeBox("Zone", {0, 0, 0}, glm::vec3(2.0f));
        zone->SetIsTrigger(true);
        zoneLog = zone->GetTrellin()->AddComponent<TriggerLog>();
        ball = Testing::MakeSphere("Ball", {0, 0, 10}, 0.5f);
        // The zone has no body, so the ball must bring the one a trigger pair needs. Kinematic
        // keeps it where MoveBall puts it.
        ball->GetTrellin()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        ballLog = ball->GetTrellin()->AddComponent<TriggerLog>();
    }
    void MoveBall(const glm::vec3& p) {
        ball->GetTransform()->SetPosition(p);
        // Setting the position only changes the transform; the step lets the world pick it up and
        // report pairs that began or ended.
        Physics::Simulate(0.02f);
    }
    using Calls = std::vector<std::string>;

    BoxCollider* zone = nullptr;
    TriggerLog* zoneLog = nullptr;
    SphereCollider* ball = nullptr;
    TriggerLog* ballLog = nullptr;
};

TEST_F(ColliderTest, TriggerEnterAndExitReachBothObjectsOnceEach) {
    MoveBall({0, 0, 10});
    EXPECT_TRUE(zoneLog->calls.empty());
    // The zone spans -1 to 1 on each axis, so these three positions all overlap it. An enter
    // repeated per step would show up as extra entries.
    MoveBall({0, 0, 0.5f});
    MoveBall({0, 0, 0.2f});
    MoveBall({0, 0.1f, 0.2f});
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
    EXPECT_EQ(ballLog->calls, (Calls{"enter Zone"}));
    MoveBall({0, 0, 10});
    // A second step outside would reveal a repeated exit.
    MoveBall({0, 0, 11});
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->calls, (Calls{"enter Zone", "exit Zone"}));
}

TEST_F(ColliderTest, TwoStaticCollidersNeverTrigger) {
    // The wall overlaps the zone but neither has a Rigidbody, and the ball stays away at z = 10,
    // so any entry would come from the static pair.
    auto* wall = Testing::MakeBox("Wall", {0, 0, 0});
    wall->GetTrellin()->AddComponent<TriggerLog>();
    Physics::Simulate(0.02f);
    EXPECT_TRUE(zoneLog->calls.empty()) << "a trigger needs a body on one side";
}

TEST_F(ColliderTest, DisablingEndsThePairWithExitsAndDestroyingEndsItSilently) {
    MoveBall({0, 0, 0});
    // A disabled collider still exists, so both logs can be handed the other side for the exit.
    ball->SetEnabled(false);
    Physics::Simulate(0.02f);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->calls, (Calls{"enter Zone", "exit Zone"}));

    ball->SetEnabled(true);
    Physics::Simulate(0.02f);
    EXPECT_EQ(zoneLog->calls.back(), "enter Ball");
    // Cleared so that the final check sees only what the destruction causes; two steps follow to
    // catch a late exit as well.
    zoneLog->calls.clear();
    Object::DestroyImmediate(ball->GetTrellin());
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    EXPECT_TRUE(zoneLog->calls.empty()) << "no call can hand over a destroyed collider";
}

TEST_F(ColliderTest, DestroyingFromInsideATriggerCallIsSafe) {
    zoneLog->destroyOnEnter = true;
    // The raw zone and zoneLog pointers dangle once the step has run, so the test looks at this
    // Ref and the ball's log only.
    const Ref<Collider> zoneRef(zone);
    MoveBall({0, 0, 0});
    EXPECT_EQ(zoneRef, nullptr);
    // Either side may be called first: the ball hears of the zone before it is destroyed, or not
    // at all.
    EXPECT_TRUE(ballLog->calls.empty() || ballLog->calls == (Calls{"enter Zone"}));
    MoveBall({0, 0, 10});
    Physics::Simulate(0.02f);
    EXPECT_TRUE(ballLog->calls.size() <= 1) << "no exit for a destroyed zone";
}

TEST_F(ColliderTest, LayerMatrixStopsTriggers) {
    zone->GetTrellin()->SetLayer(Layers::Player);
    ball->GetTrellin()->SetLayer(Layers::Enemy);
    Physics::IgnoreLayerCollision(Layers::Enemy, Layers::Player);
    // Asked with the layers swapped, since the setting holds for the pair in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Player, Layers::Enemy));
    MoveBall({0, 0, 0});
    EXPECT_TRUE(zoneLog->calls.empty());
    Physics::IgnoreLayerCollision(Layers::Enemy, Layers::Player, false);
    // The ball has not moved since it was turned down; allowing the layers again must be enough to
    // start the pair.
    Physics::Simulate(0.02f);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
}

// A pair the layers turned down while the two already overlapped is looked for again once either
// object moves to a layer that collides, without either of them moving.
TEST_F(ColliderTest, LayerChangeStartsAPairThatWasTurnedDown) {
    zone->GetTrellin()->SetLayer(Layers::Player);
    ball->GetTrellin()->SetLayer(Layers::Enemy);
    Physics::IgnoreLayerCollision(Layers::Enemy, Layers::Player);
    MoveBall({0, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_TRUE(zoneLog->calls.empty());
    ball->GetTrellin()->SetLayer(Layers::Default);
    Physics::Simulate(0.02f);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter Ball"}));
}

TEST_F(ColliderTest, BoundsAndAttachedRigidbody) {
    zone->SetCenter({1, 0, 0});
    zone->GetTransform()->SetLocalScale({2, 1, 1});
    // bounds() reads the Bullet object, so the new centre and scale must be synced first. Centre 1
    // times scale 2 gives x = 2, and half of size 2 times scale 2 gives an extent of 2.
    Physics::SyncTransforms();
    const Bounds b = zone->bounds();
    EXPECT_TRUE(VecNear(b.center, {2, 0, 0}, 1e-3f));
    EXPECT_TRUE(VecNear(b.extents, {2, 1, 1}, 1e-3f));
    EXPECT_EQ(zone->attachedRigidbody(), nullptr);
    EXPECT_EQ(ball->attachedRigidbody(), ball->GetComponent<Rigidbody>());

    zone->SetEnabled(false);
    EXPECT_TRUE(VecNear(zone->bounds().extents, {0, 0, 0}));
}

TEST_F(ColliderTest, MeshRefusesBadTriangleLists) {
    auto* mesh = Testing::MakeObject("Mesh", {0, 0, 0})->AddComponent<MeshCollider>();
    // Two indices do not make a triangle; in the next list, index 3 is past the last of three
    // vertices.
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}), ArgumentException);
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), ArgumentException);
    EXPECT_TRUE(mesh->triangles().empty());
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    // The ray drops through x = z = 0.2, inside the triangle because 0.2 + 0.2 is below 1.
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

}  // namespace
}  // namespace Smeltry
