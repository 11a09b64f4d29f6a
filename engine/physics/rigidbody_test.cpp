/*
 * Checks rigid body motion against results worked out by hand, using one small ball that SetUp
 * builds afresh for each test. Most tests set a state, push the body, run Physics::Simulate with a
 * chosen step and compare velocity or position. Round step lengths keep the arithmetic short, and
 * tolerances absorb float error. The last test counts allocations instead, and needs its warm-up
 * rounds before the counter starts.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_test_support.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

using Testing::VecNear;

// A ball of 0.5 m radius and 2 kg, floating free of gravity at the origin.
class RigidbodyTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ball = Testing::MakeSphere("Ball", {0, 0, 0}, 0.5f);
        body = ball->GetTrellin()->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        // The default angular drag of 0.05 would slow the spins that the tests work out exactly.
        body->SetAngularDrag(0.0f);
    }
    SphereCollider* ball = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheHandWorkedAmounts) {
    // Half a second step; a push of 4 along X on a 2 kg body.
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step
    };
    // The expected speeds come to 1, 2, 2 and 4: the mass of 2 halves Force and Impulse, and the
    // half-second step halves Force and Acceleration.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.5f},
        {ForceMode::Acceleration, 4.0f * 0.5f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        body->GetTransform()->SetPosition({0, 0, 0});
        body->SetVelocity({0, 0, 0});
        // A step with no push first, so each case starts at rest from the reset position.
        Physics::Simulate(0.5f);
        body->AddForce({4, 0, 0}, c.mode);
        Physics::Simulate(0.5f);
        EXPECT_TRUE(VecNear(body->velocity(), {c.expected, 0, 0}, 1e-4f));
        // Semi-implicit Euler: the new velocity carries the body over the step.
        EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {c.expected * 0.5f, 0, 0}, 1e-4f));
        // No new push is given, so any force left over from the step before would show as extra
        // speed.
        Physics::Simulate(0.5f);
        EXPECT_TRUE(VecNear(body->velocity(), {c.expected, 0, 0}, 1e-4f)) << "a force lasts one step only";
    }
}

TEST_F(RigidbodyTest, TorqueAndGravityAndDrag) {
    // A solid ball: inertia 2/5 m r^2 = 0.2.
    body->AddTorque({0, 0.1f, 0});
    Physics::Simulate(0.5f);
    // Torque over inertia gives 0.5 rad/s², and half a second of it gives 0.25 rad/s.
    EXPECT_TRUE(VecNear(body->angularVelocity(), {0, 0.1f / 0.2f * 0.5f, 0}, 1e-4f));
    body->SetAngularVelocity({0, 0, 0});
    body->AddTorque({0, 0.3f, 0}, ForceMode::VelocityChange);
    // Read without a step in between, which shows that VelocityChange acts at once and ignores
    // inertia.
    EXPECT_TRUE(VecNear(body->angularVelocity(), {0, 0.3f, 0}, 1e-5f));
    body->SetAngularVelocity({0, 0, 0});

    body->SetUseGravity(true);
    Physics::SetGravity({0, -10, 0});
    Physics::Simulate(0.1f);
    // Gravity of 10 over 0.1 s gives 1 m/s downwards, whatever the mass.
    EXPECT_TRUE(VecNear(body->velocity(), {0, -1, 0}, 1e-4f));

    body->SetUseGravity(false);
    body->SetDrag(2.0f);
    body->SetVelocity({3, 0, 0});
    Physics::Simulate(0.5f);
    // Drag divides the speed by 1 + step * drag, here 1 + 0.5 * 2 = 2, so 3 becomes 1.5. Dividing
    // cannot reverse the motion, however large the drag.
    EXPECT_TRUE(VecNear(body->velocity(), {3.0f / (1.0f + 0.5f * 2.0f), 0, 0}, 1e-4f));
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(true);
    // The push and the torque act on all three axes, and gravity pulls along Y too, so a
    // constraint that failed would show in the results.
    body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
    body->AddTorque({1, 1, 1}, ForceMode::Impulse);
    Physics::Simulate(0.1f);
    EXPECT_TRUE(VecNear(body->velocity(), {1, 0, 1}, 1e-4f));
    EXPECT_TRUE(VecNear(body->angularVelocity(), {0, 0, 0}));
    EXPECT_NEAR(body->GetTransform()->Position().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheTransformAndIgnoreForcesUntilSwitchedBack) {
    body->SetUseGravity(true);
    body->SetVelocity({1, 0, 0});
    body->SetIsKinematic(true);
    // The switch takes effect without a step, and the old velocity does not survive it.
    EXPECT_TRUE(VecNear(body->velocity(), {0, 0, 0}));
    // Must be dropped rather than saved up: the final check finds no trace of it on Y after the
    // switch back.
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    body->GetTransform()->SetPosition({5, 0, 0});
    Physics::Simulate(0.5f);
    EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {5, 0, 0}));
    EXPECT_TRUE(VecNear(body->position(), {5, 0, 0}));

    body->MovePosition({6, 1, 0});
    EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {5, 0, 0})) << "moves at the step";
    Physics::Simulate(0.5f);
    EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {6, 1, 0}));

    // Back to dynamic where the transform now is, with a velocity set right after the switch.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 2});
    Physics::Simulate(0.5f);
    // Two metres per second for half a second adds 1 along Z to the pose the kinematic move left
    // at (6, 1, 0).
    EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {6, 1, 1}, 1e-4f));
}

TEST_F(RigidbodyTest, DynamicBodyLandsOnAStaticFloorAndItsCollidersMoveWithIt) {
    Testing::MakeBox("Floor", {0, -1, 0}, {10, 1, 10});
    body->SetUseGravity(true);
    body->GetTransform()->SetPosition({0, 2, 0});
    // About 3.3 seconds in all, time for the ball to fall two metres and come to rest.
    for (int i = 0; i < 200; ++i) Physics::Simulate(1.0f / 60.0f);
    EXPECT_NEAR(body->GetTransform()->Position().y, 0.0f, 0.05f) << "resting on the floor's top at y = -0.5";

    RaycastHit hit;
    // The ray starts above the ball and meets it before the floor. Finding it here shows that the
    // collider followed the body down.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider(), ball);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), body->GetTransform());
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFalloff) {
    body->AddExplosionForce(10.0f, {-1, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    // The ball is 1 m from the centre of a 4 m blast, so it gets three quarters of 10, which is
    // 7.5 away along X.
    EXPECT_TRUE(VecNear(body->velocity(), {10.0f * (1.0f - 1.0f / 4.0f), 0, 0}, 1e-4f));
    body->SetVelocity({0, 0, 0});
    // Five metres away is beyond the radius of 4, so the call returns before any push.
    body->AddExplosionForce(10.0f, {-5, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_TRUE(VecNear(body->velocity(), {0, 0, 0})) << "out of reach";
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    body->SetVelocity({1, 0, 0});
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Physics::Simulate(0.5f);
    // Sleep cleared the speed of 1, which would otherwise have carried the ball half a metre.
    EXPECT_TRUE(VecNear(body->GetTransform()->Position(), {0, 0, 0}));
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_THROW(body->SetMass(0.0f), ArgumentOutOfRangeException);
}

// A body made with its scene takes its colliders when it is first enabled, often in the middle of
// play (a limb of a zombie that wakes), without building anything for them.
TEST_F(RigidbodyTest, CollidersJoiningABodyEnabledInPlayAllocateNothing) {
    Trellin* arm = Testing::MakeObject("Arm", {2.0f, 0.0f, 0.0f});
    auto* armBody = arm->AddComponent<Rigidbody>();
    armBody->SetUseGravity(false);
    // Disabled before the limbs are made, so that they join the body only when it is enabled under
    // the counter.
    armBody->SetEnabled(false);
    // Three limbs stay within the four places that the body reserves for its parts, so the list
    // need not grow.
    for (int i = 0; i < 3; ++i) {
        SphereCollider* limb = Testing::MakeSphere("Limb", {2.0f, 0.2f * static_cast<float>(i), 0.0f}, 0.1f);
        limb->GetTransform()->SetParent(arm->GetTransform());
    }
    // The world's and the frame loop's own lists have had room for more before (the loop takes
    // its starts by turns in two lists).
    for (int i = 0; i < 2; ++i) {
        Trellin* spare =
            Testing::MakeSphere("Spare", {-2.0f, 2.0f * static_cast<float>(i), 0.0f})->GetTrellin();
        spare->AddComponent<Rigidbody>();
        Physics::Simulate(0.02f);
        RunFrames(1);
        // Taken out again before the measurement, leaving behind only the room that the lists have
        // gained.
        spare->SetActive(false);
    }
    Physics::Simulate(0.02f);
    RunFrames(1);
    // Counting starts after the warm-up and covers just the enabling and the first step with the
    // limbs.
    Testing::AllocationCounter counter;
    armBody->SetEnabled(true);
    Physics::Simulate(0.02f);
    EXPECT_EQ(counter.Allocations(), 0u);
}

}  // namespace
}  // namespace Smeltry
