/*
 * Runs the components that follow, face or scale by a target through real engine frames and checks
 * the resulting transforms. Two helpers build the scene: one makes a target, the other an object
 * carrying the component under test, already linked to that target. A test then sets the remaining
 * options, runs frames and reads the transform back. Many cases share one scene, so most loops
 * destroy their object before the next case.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "foundation/utils/billboarder.h"
#include "foundation/utils/distance_scaler.h"
#include "foundation/utils/fixed_axis_rotation_follower.h"
#include "foundation/utils/fixed_axis_transform_follower.h"
#include "foundation/utils/transform_follower.h"

namespace Tarsk::Utils::TransformTargetComponents {
namespace {

using Grimhollow::Utils::FixedAxisRotationFollower;
using Grimhollow::Utils::FixedAxisTransformFollower;
using Smeltry::Quaternion;
using Smeltry::Testing::SameRotation;
using Smeltry::Testing::VecNear;

Smeltry::Transform* MakeTarget(const glm::vec3& position,
                               const glm::quat& rotation = Quaternion::identity()) {
    Smeltry::Transform* t = Smeltry::Trellin::Create("target")->GetTransform();
    t->SetPositionAndRotation(position, rotation);
    return t;
}

// Creates an object at the given pose, adds the component and links the target, which may be null.
// No frame runs in here, so callers can still set options before the first update.
template <class T>
T* MakeOn(const glm::vec3& position, Smeltry::Transform* target,
          const glm::quat& rotation = Quaternion::identity()) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("follower");
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    T* component = object->AddComponent<T>();
    component->SetTargetTransform(target);
    return component;
}

class DistanceScalerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(DistanceScalerTest, DefaultRangesScaleOneToThreeBetweenFiveAndTwentyMetres) {
    struct Case {
        float distance;
        bool extrapolate;
        float scale;
    };
    // The scale is 1 + 2 × (distance − 5) / 15. At 12.5 that is 2. Extrapolated, 35 gives 5, and 2
    // gives 1 − 0.4 = 0.6; without extrapolation the ends hold at 1 and 3.
    const Case cases[] = {{3.0f, false, 1.0f},  {5.0f, false, 1.0f},  {12.5f, false, 2.0f},
                          {20.0f, false, 3.0f}, {30.0f, false, 3.0f}, {35.0f, true, 5.0f},
                          {2.0f, true, 0.6f},   {12.5f, true, 2.0f}};
    for (const Case& c : cases) {
        // The scaler sits at the origin, so the target's z is the distance.
        Smeltry::Transform* target = MakeTarget({0.0f, 0.0f, c.distance});
        auto* scaler = MakeOn<DistanceScaler>({0.0f, 0.0f, 0.0f}, target);
        scaler->SetExtrapolate(c.extrapolate);
        RunFrames(1);
        EXPECT_TRUE(VecNear(scaler->GetTransform()->LocalScale(), glm::vec3(c.scale), 1e-5f))
            << c.distance << " m, extrapolate " << c.extrapolate;
    }
}

class TransformFollowerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(TransformFollowerTest, MovesTheClampedFractionOfTheWayToTheOffsetGoalEachFrame) {
    struct Case {
        float damping;
        int frames;
        glm::vec3 expected;
    };
    // From the origin toward the target (4, 0, 8) plus the offset (0, 2, 0).
    const Case cases[] = {{1.0f, 1, {4.0f, 2.0f, 8.0f}},  {0.0f, 5, {0.0f, 0.0f, 0.0f}},
                          {2.5f, 1, {4.0f, 2.0f, 8.0f}},  {-1.0f, 3, {0.0f, 0.0f, 0.0f}},
                          {0.25f, 1, {1.0f, 0.5f, 2.0f}}, {0.5f, 2, {3.0f, 1.5f, 6.0f}}};
    // At 0.5 the first frame covers half of the way and the second half of the rest, 0.75 in all:
    // (3, 1.5, 6) of (4, 2, 8). The factors 2.5 and −1 act as 1 and 0.
    for (const Case& c : cases) {
        auto* follower = MakeOn<TransformFollower>({0.0f, 0.0f, 0.0f}, MakeTarget({4.0f, 0.0f, 8.0f}));
        follower->SetGlobalOffset({0.0f, 2.0f, 0.0f});
        follower->SetDampingValue(c.damping);
        RunFrames(c.frames);
        EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), c.expected, 1e-5f))
            << "damping " << c.damping << " over " << c.frames << " frames";
        // Removes this case's follower so that it does not keep updating during later cases.
        Smeltry::Object::Destroy(follower->GetTrellin());
    }
}

TEST_F(TransformFollowerTest, WithoutATargetNothingMoves) {
    // Five component types share this scene, each starting from a pose or scale that must survive
    // the frames unchanged.
    auto* follower = MakeOn<TransformFollower>({1.0f, 2.0f, 3.0f}, nullptr);
    auto* fixed = MakeOn<FixedAxisTransformFollower>({1.0f, 2.0f, 3.0f}, nullptr);
    auto* rotation =
        MakeOn<FixedAxisRotationFollower>({0.0f, 0.0f, 0.0f}, nullptr, Quaternion::Euler(0, 20, 0));
    auto* scaler = MakeOn<DistanceScaler>({0.0f, 0.0f, 0.0f}, nullptr);
    auto* billboard = MakeOn<Billboarder>({0.0f, 0.0f, 0.0f}, nullptr, Quaternion::Euler(0, 20, 0));
    // Full damping would carry a follower all the way to a goal in one frame, so any movement
    // without a target would be plain to see.
    follower->SetDampingValue(1.0f);
    fixed->SetDampingValue(1.0f);
    rotation->SetDampingValue(1.0f);
    RunFrames(3);
    EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(VecNear(fixed->GetTransform()->Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(rotation->GetTransform()->Rotation(), Quaternion::Euler(0, 20, 0)));
    // No scale was set, so this is the one a new object starts with.
    EXPECT_TRUE(VecNear(scaler->GetTransform()->LocalScale(), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(SameRotation(billboard->GetTransform()->Rotation(), Quaternion::Euler(0, 20, 0)));
}

TEST_F(TransformFollowerTest, AGoneTargetLeavesTheFollowerWhereItIs) {
    Smeltry::Transform* target = MakeTarget({10.0f, 0.0f, 0.0f});
    auto* follower = MakeOn<TransformFollower>({0.0f, 0.0f, 0.0f}, target);
    follower->SetDampingValue(0.5f);
    // The first frame takes the follower halfway, from 0 to 5.
    RunFrames(1);
    // Destruction is deferred, so the target is still there for the next frame's update, which
    // moves the follower from 5 to 7.5. The two frames after that must add nothing.
    Smeltry::Object::Destroy(target->GetTrellin());
    RunFrames(3);
    EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), {7.5f, 0.0f, 0.0f}))
        << "the frame of the destroy still follows; none after";
}

class FixedAxisTransformFollowerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(FixedAxisTransformFollowerTest, LockedAxesKeepTheirOwnCoordinate) {
    struct Case {
        bool x, y, z;
        glm::vec3 expected;
    };
    // From (0, 1, 0) halfway toward the target (10, 5, -4) plus the offset (2, 1, 0).
    const Case cases[] = {{false, false, false, {6.0f, 3.5f, -2.0f}},
                          {false, true, false, {6.0f, 1.0f, -2.0f}},
                          {true, false, true, {0.0f, 3.5f, 0.0f}},
                          {true, true, true, {0.0f, 1.0f, 0.0f}}};
    // The goal is (12, 6, −4). Halfway from (0, 1, 0) is (6, 3.5, −2), and each locked axis shows
    // its starting coordinate instead.
    for (const Case& c : cases) {
        auto* follower =
            MakeOn<FixedAxisTransformFollower>({0.0f, 1.0f, 0.0f}, MakeTarget({10.0f, 5.0f, -4.0f}));
        follower->SetGlobalOffset({2.0f, 1.0f, 0.0f});
        follower->SetDampingValue(0.5f);
        // The locks are given in x, y, z order, and true means that the axis is held.
        follower->SetLocks(c.x, c.y, c.z);
        RunFrames(1);
        EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), c.expected, 1e-5f))
            << "locks " << c.x << c.y << c.z;
        Smeltry::Object::Destroy(follower->GetTrellin());
    }
}

class FixedAxisRotationFollowerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(FixedAxisRotationFollowerTest, TurnsTowardTheTargetsAnglesPlusTheOffsetOnUnlockedAxes) {
    struct Case {
        glm::vec3 own;
        glm::vec3 target;
        glm::vec3 offset;
        bool x, y, z;
        float damping;
        glm::vec3 expected;
    };
    // With an offset of −30 the yaw goal is 90 − 30 = 60. Damping 0.5 stops at 45 and 3 acts as 1.
    // In the last row only x is free, so it reaches 20 + 5 = 25 while y keeps 40 and z keeps 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {0, 0, 0}, false, false, false, 1.0f, {0, 90, 0}},
        {{0, 0, 0}, {0, 90, 0}, {0, -30, 0}, false, false, false, 1.0f, {0, 60, 0}},
        {{0, 0, 0}, {0, 90, 0}, {0, 0, 0}, false, false, false, 0.5f, {0, 45, 0}},
        {{0, 0, 0}, {0, 90, 0}, {0, 0, 0}, false, false, false, 3.0f, {0, 90, 0}},
        {{0, 0, 0}, {0, 90, 0}, {0, 0, 0}, false, true, false, 1.0f, {0, 0, 0}},
        {{10, 0, 0}, {30, 90, 0}, {0, 0, 0}, true, false, false, 1.0f, {10, 90, 0}},
        {{0, 40, 0}, {20, 90, 15}, {5, 0, 0}, false, true, true, 1.0f, {25, 40, 0}},
    };
    for (const Case& c : cases) {
        // The target stands away from the follower, but only its rotation enters the expected
        // angles.
        auto* follower = MakeOn<FixedAxisRotationFollower>(
            {0.0f, 0.0f, 0.0f}, MakeTarget({0.0f, 0.0f, 5.0f}, Quaternion::Euler(c.target)),
            Quaternion::Euler(c.own));
        follower->SetRotationOffset(c.offset);
        follower->SetLocks(c.x, c.y, c.z);
        follower->SetDampingValue(c.damping);
        RunFrames(1);
        // Compared as rotations rather than as angle triples, since different Euler angles can
        // describe the same rotation.
        EXPECT_TRUE(SameRotation(follower->GetTransform()->Rotation(), Quaternion::Euler(c.expected)))
            << "target yaw " << c.target.y << ", damping " << c.damping;
        Smeltry::Object::Destroy(follower->GetTrellin());
    }
}

class BillboarderTest : public Smeltry::Testing::EngineFixture {};

TEST_F(BillboarderTest, FacesTheTargetOrShowsItsBack) {
    struct Case {
        glm::vec3 own;
        glm::vec3 target;
        bool opposite;
        glm::vec3 forward;
    };
    // The last two rows move the object off the origin: from (1, 0, 1) to (4, 0, 1) the direction
    // is +x, so a component using the target's position alone would fail.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 5}, false, {0, 0, 1}},
                          {{0, 0, 0}, {0, 0, 5}, true, {0, 0, -1}},
                          {{1, 0, 1}, {4, 0, 1}, false, {1, 0, 0}},
                          {{1, 0, 1}, {4, 0, 1}, true, {-1, 0, 0}}};
    for (const Case& c : cases) {
        // The starting yaw of 135 matches none of the expected directions, so a billboard that
        // never turns cannot pass.
        auto* billboard = MakeOn<Billboarder>(c.own, MakeTarget(c.target), Quaternion::Euler(0, 135, 0));
        billboard->SetOpposite(c.opposite);
        RunFrames(1);
        EXPECT_TRUE(VecNear(billboard->GetTransform()->Forward(), c.forward, 1e-5f));
        // Forward alone leaves the roll open; this check fixes it.
        EXPECT_TRUE(VecNear(billboard->GetTransform()->Up(), {0, 1, 0}, 1e-5f));
        Smeltry::Object::Destroy(billboard->GetTrellin());
    }
}

TEST_F(BillboarderTest, TransformUpKeepsTheObjectsOwnUpAsTheHint) {
    // Rolled a quarter turn, the object's up lies along the world's x axis.
    auto* billboard = MakeOn<Billboarder>({0, 0, 0}, MakeTarget({0, 0, 5}), Quaternion::Euler(0, 0, -90));
    // Kept from before the frame, because the update rewrites the rotation that the up vector
    // comes from.
    const glm::vec3 up = billboard->GetTransform()->Up();
    // Guards the setup: only the axis matters here, so the sign is dropped.
    ASSERT_TRUE(VecNear(glm::abs(up), {1, 0, 0}, 1e-5f));
    billboard->SetUpVector(Billboarder::UpVector::TransformUp);
    RunFrames(1);
    EXPECT_TRUE(VecNear(billboard->GetTransform()->Forward(), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(VecNear(billboard->GetTransform()->Up(), up, 1e-5f));

    // The same roll with the up setting left at its default, for contrast with the object above.
    auto* world = MakeOn<Billboarder>({0, 0, 0}, MakeTarget({0, 0, 5}), Quaternion::Euler(0, 0, -90));
    RunFrames(1);
    EXPECT_TRUE(VecNear(world->GetTransform()->Up(), {0, 1, 0}, 1e-5f)) << "WorldUp drops the roll";
}

TEST_F(BillboarderTest, ATargetOnTheObjectLeavesItsRotationAlone) {
    // A target at the object's own position gives no direction to look along, and reversing it
    // gives none either, so both settings must keep the rotation.
    for (bool opposite : {false, true}) {
        auto* billboard = MakeOn<Billboarder>({2, 0, 3}, MakeTarget({2, 0, 3}), Quaternion::Euler(0, 135, 0));
        billboard->SetOpposite(opposite);
        RunFrames(1);
        EXPECT_TRUE(SameRotation(billboard->GetTransform()->Rotation(), Quaternion::Euler(0, 135, 0)));
        // Keeps the first pass's billboard out of the second.
        Smeltry::Object::Destroy(billboard->GetTrellin());
    }
}

}  // namespace
}  // namespace Tarsk::Utils::TransformTargetComponents
