/*
 * Puts walkers into a small simulated world and checks turning, speed modifiers, falling,
 * navigation, root motion, waypoint paths and the kill switch. Tests of a whole zombie lay a
 * floor, make a walker, pass it to BringOn and then advance frames, a fixed number with RunFrames
 * or up to a limit with RunUntil; 72 frames make one simulated second. The navigator supplies a
 * direction, the motor turns the body and sets a speed, and root motion carries it along.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/ai/zombie_actions.h"
#include "combat/enemies/locomotion_test_support.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_waypoint_path.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Testing::Walker;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class ZombieMotorTest : public Testing::LocomotionFixture {};

// The goal lies along +x, at right angles to the walker's facing, so the target speed starts at 0.
// It may rise once the walker is less than 60 degrees off, and only then should the position
// change.
TEST_F(ZombieMotorTest, AZombieFacingAwayFromItsWayTurnsOnTheSpotBeforeItWalks) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    BringOn({&w});
    Smeltry::Transform* goal = Smeltry::Trellin::Create("Goal")->GetTransform();
    goal->SetPosition({6.0f, 0.0f, 0.0f});
    w.navigator->StartNavigation(goal);
    RunFrames(2);
    ASSERT_NE(w.motor->MovementState(), nullptr) << "the gait found its directional mixer";
    ASSERT_GT(w.navigator->Direction().x, 0.0f);
    EXPECT_EQ(w.motor->TargetSpeed(), 0.0f) << "90 degrees off: a dot of 0 is below the range";

    // At 90 degrees a second the dot passes 0.5 (60 degrees off) after about half a second.
    ASSERT_TRUE(RunUntil([&] { return w.motor->TargetSpeed() > 0.0f; }, 72));
    const float facing = glm::dot(w.rig->GetTransform()->Forward(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(facing, 0.5f);
    EXPECT_LT(glm::distance(w.rig->GetTransform()->Position(), glm::vec3(0.0f)), 0.05f)
        << "it has not walked while it turned";

    ASSERT_TRUE(RunUntil([&] { return w.rig->GetTransform()->Position().x > 3.0f; }, 72 * 10))
        << "the walk's root motion carries it along the path";
    EXPECT_NEAR(w.rig->GetTransform()->Position().y, 0.0f, 0.01f) << "held on the floor";
}

TEST_F(ZombieMotorTest, SpeedModifiersMultiplyAKeyRefreshedDoesNotStackAndADecayWearsOff) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, -8.0f});
    BringOn({&w});
    Smeltry::Transform* goal = Smeltry::Trellin::Create("Goal")->GetTransform();
    goal->SetPosition({0.0f, 0.0f, 8.0f});
    w.navigator->StartNavigation(goal);

    // A key of -1 asks for a new modifier and returns its key; passing a live key replaces that
    // modifier. Two of 0.5 multiply to 0.25, and refreshing the second leaves 0.25 where stacking
    // would give 0.125.
    const int first = w.motor->AddSpeedModifier(-1, 0.5f, 0.0f);
    const int second = w.motor->AddSpeedModifier(-1, 0.5f, 0.0f);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(w.motor->GetZombieSpeedModifierResult(), 0.25f);
    EXPECT_EQ(w.motor->AddSpeedModifier(second, 0.5f, 0.0f), second);
    EXPECT_FLOAT_EQ(w.motor->GetZombieSpeedModifierResult(), 0.25f) << "refreshed, not stacked";
    // Twenty frames are enough for the navigator's averaged direction to fill, and the goal lies
    // straight ahead, so no turn holds the speed at 0.
    RunFrames(20);
    EXPECT_NEAR(w.motor->TargetSpeed(), 0.25f, 0.01f) << "facing its way, at a quarter of the gait";

    // A third, decaying over half a second of real time: linear from 0.5 to 1, then gone.
    w.motor->AddSpeedModifier(first, 0.5f, 0.5f);
    // Eighteen frames are a quarter of a second, half of the fade: the fading modifier stands at
    // 0.75, and with the other's 0.5 the product is 0.375.
    RunFrames(18);
    EXPECT_NEAR(w.motor->GetZombieSpeedModifierResult(), 0.5f * 0.75f, 0.02f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(w.motor->GetZombieSpeedModifierResult(), 0.5f) << "the decayed one is gone";
    // A key whose modifier has run out is not brought back; a new one is handed out. It is first +
    // 2 because refreshing used up no keys.
    EXPECT_EQ(w.motor->AddSpeedModifier(first, 1.0f, 0.0f), first + 2) << "its key is no longer live";
}

TEST_F(ZombieMotorTest, AZombieOffTheFloorFallsSteadilyAndStopsWalking) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker w = MakeWalker("Walker", {30.0f, 0.0f, 0.0f});
    BringOn({&w});
    ASSERT_TRUE(RunUntil([&] { return !w.sensor->IsGrounded(); }, 5)) << "noticed within five frames";
    // The height is taken after the sensor has noticed, so the second that follows is all falling:
    // 72 frames at two metres a second make 2 metres.
    const float before = w.rig->GetTransform()->Position().y;
    RunFrames(72);
    EXPECT_NEAR(w.rig->GetTransform()->Position().y - before, -2.0f, 0.05f) << "two metres a second";
}

class NavMeshNavigatorTest : public Testing::LocomotionFixture {};

TEST_F(NavMeshNavigatorTest, TheFirstDirectionsAreShortAveragesThatPointTheRightWay) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    BringOn({&w});
    Smeltry::Transform* goal = Smeltry::Trellin::Create("Goal")->GetTransform();
    goal->SetPosition({0.0f, 0.0f, 8.0f});
    w.navigator->StartNavigation(goal);
    // The direction averages eight slots. One frame fills one with a unit vector and leaves seven
    // at zero, so the length is 1/8, or 0.125; after seven more frames the slots all agree and it
    // is 1.
    RunFrames(1);
    EXPECT_NEAR(glm::length(w.navigator->Direction()), 1.0f / 8.0f, 0.01f) << "seven empty slots count";
    EXPECT_GT(w.navigator->Direction().z, 0.0f);
    RunFrames(7);
    EXPECT_NEAR(glm::length(w.navigator->Direction()), 1.0f, 0.01f);
}

TEST_F(NavMeshNavigatorTest, ReachingTheEndCallsBackALostTargetStopsWithoutTheCallback) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    BringOn({&w});
    Smeltry::Trellin* goal = Smeltry::Trellin::Create("Goal");
    goal->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});
    int arrived = 0;
    w.navigator->StartNavigation(goal->GetTransform(), [&arrived] { ++arrived; });
    ASSERT_TRUE(RunUntil([&] { return !w.navigator->IsNavigating(); }, 72 * 10));
    EXPECT_EQ(arrived, 1);
    EXPECT_LT(glm::distance(w.rig->GetTransform()->Position(), goal->GetTransform()->Position()), 0.5f);

    // The goal moves about nine metres off, so ten frames cannot end the walk and only the loss of
    // the goal stops it. That must not count as arriving.
    int lost = 0;
    goal->GetTransform()->SetPosition({0.0f, 0.0f, -6.0f});
    w.navigator->StartNavigation(goal->GetTransform(), [&lost] { ++lost; });
    RunFrames(10);
    ASSERT_TRUE(w.navigator->IsNavigating());
    Smeltry::Object::Destroy(goal);
    RunFrames(2);
    EXPECT_FALSE(w.navigator->IsNavigating());
    EXPECT_EQ(lost, 0);
}

// Mend: two zombies placed on one point used to push each other by a direction of no length,
// which reached their poses as NaN.
TEST_F(NavMeshNavigatorTest, ZombiesSpawnedOnOnePointAndATargetUnderfootKeepFinitePoses) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    Walker a = MakeWalker("A", {1.0f, 0.0f, 1.0f});
    Walker b = MakeWalker("B", {1.0f, 0.0f, 1.0f});
    BringOn({&a, &b});
    // Each walks to the other from the same point, so both the push between them and the way to
    // the target start with no length.
    a.navigator->StartNavigation(b.rig->GetTransform());
    b.navigator->StartNavigation(a.rig->GetTransform());
    for (int frame = 0; frame < 144; ++frame) {
        RunFrames(1);
        for (const Walker* w : {&a, &b}) {
            ASSERT_TRUE(Finite(w->navigator->Direction())) << frame;
            ASSERT_TRUE(Finite(w->rig->GetTransform()->Position())) << frame;
            const glm::quat r = w->rig->GetTransform()->Rotation();
            ASSERT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z))
                << frame;
        }
    }
}

class ZombieRootMotionControlTest : public Testing::LocomotionFixture {
  protected:
    // A body whose manually advanced player drives the control, playing a looping clip that moves
    // `speed` metres a second forward.
    ZombieRootMotionControl* BodyPlaying(const char* clipName, float speed) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Body");
        // Inactive while it is built, so the control has its animator before it comes alive.
        object->SetActive(false);
        auto* player = object->AddComponent<Smeltry::AnimationPlayer>();
        player->SetManualAdvance(true);
        auto* control = object->AddComponent<ZombieRootMotionControl>();
        control->animator = player;
        object->SetActive(true);
        Smeltry::AnimationClip* clip = content.Clip(clipName, 1.0f, true);
        clip->SetRootVelocity({0.0f, 0.0f, speed});
        player->Play(clip);
        return control;
    }
};

TEST_F(ZombieRootMotionControlTest, AJumpOfMoreThanAboutOnePointFourOneMetresIsDropped) {
    struct Case {
        float jump;
        bool applied;
    };
    for (const Case c : {Case{1.4f, true}, Case{1.5f, false}}) {
        // Evaluating the one-second clip in one go turns its velocity into a single step of that
        // many metres: 1.4 is applied, while 1.5 is dropped whole, leaving z at 0 instead of
        // cutting the step short.
        ZombieRootMotionControl* control = BodyPlaying("Lunge", c.jump);
        Smeltry::Trellin* object = control->GetTrellin();
        object->GetComponent<Smeltry::AnimationPlayer>()->Evaluate(1.0f);
        EXPECT_NEAR(object->GetTransform()->Position().z, c.applied ? c.jump : 0.0f, 1e-4f) << c.jump;
        Smeltry::Object::Destroy(object);
    }
}

TEST_F(ZombieRootMotionControlTest, SwitchedOffItLeavesTheBodyWhereItIs) {
    ZombieRootMotionControl* control = BodyPlaying("Stride", 1.0f);
    Smeltry::Trellin* object = control->GetTrellin();
    auto* player = object->GetComponent<Smeltry::AnimationPlayer>();
    control->SetEnabled(false);
    player->Evaluate(0.5f);
    EXPECT_NEAR(object->GetTransform()->Position().z, 0.0f, 1e-4f);
    control->SetEnabled(true);
    player->Evaluate(0.5f);
    // Half a metre, not a whole one: the motion played while the control was off is not made up
    // later.
    EXPECT_NEAR(object->GetTransform()->Position().z, 0.5f, 1e-4f);
    Smeltry::Object::Destroy(object);
}

class ZombieWaypointPathTest : public Testing::LocomotionFixture {};

TEST_F(ZombieWaypointPathTest, PointsComeInOrderALoopStartsOverAndOnePointNeedsALoop) {
    auto* path = Smeltry::Trellin::Create("Path")->AddComponent<ZombieWaypointPath>();
    std::vector<Smeltry::Transform*> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(Smeltry::Trellin::Create("P" + std::to_string(i))->GetTransform());
        points.back()->SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        path->pathPoints.emplace_back(points.back());
    }
    int index = 0;
    Smeltry::Transform* point = nullptr;
    for (int i = 0; i < 3; ++i) {
        // index is passed by reference and moves on with each point handed out, so the caller
        // holds its place on the path.
        ASSERT_TRUE(path->TryGetPathPoint(index, point));
        EXPECT_EQ(point, points[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(path->TryGetPathPoint(index, point));
    path->loopPath = true;
    ASSERT_TRUE(path->TryGetPathPoint(index, point));
    EXPECT_EQ(point, points[0]);
    EXPECT_EQ(index, 1);

    // The points stand at x 0, 2 and 4. From 2.9 the gaps along x are 0.9 to the second and 1.1 to
    // the third, so index 1 wins.
    EXPECT_EQ(path->GetNearestPathIndex({2.9f, 0.0f, 1.0f}), 1);
    EXPECT_EQ(path->GetNearestPathIndex({1.0f, 0.0f, 0.0f}), 0) << "the first of equal ones";

    path->pathPoints.resize(1);
    path->loopPath = false;
    index = 0;
    EXPECT_FALSE(path->TryGetPathPoint(index, point)) << "one point alone is never walked";
    path->loopPath = true;
    EXPECT_TRUE(path->TryGetPathPoint(index, point));
    // An empty path gives 0 as its nearest index but throws when asked for a point, so that index
    // alone does not prove there is one.
    path->pathPoints.clear();
    EXPECT_EQ(path->GetNearestPathIndex({1.0f, 0.0f, 0.0f}), 0);
    EXPECT_THROW(path->TryGetPathPoint(index, point), Smeltry::InvalidOperationException);
}

TEST_F(ZombieWaypointPathTest, TheFollowStateWalksThePathPointAfterPointThenHeadsForThePlayer) {
    MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    auto* path = Smeltry::Trellin::Create("Path")->AddComponent<ZombieWaypointPath>();
    // From the walker's start at (0, 0, -6) the first point is 4 metres away and the second about
    // 5.7, so the path begins at the first.
    for (const glm::vec3& p : {glm::vec3(-4.0f, 0.0f, -6.0f), glm::vec3(-4.0f, 0.0f, -2.0f)}) {
        Smeltry::Transform* point = Smeltry::Trellin::Create("Point")->GetTransform();
        point->SetPosition(p);
        path->pathPoints.emplace_back(point);
    }
    // Shared with the state map, so the test can read the waypoint index while the state runs.
    auto follow = std::make_shared<AI::NavigateToTargetAction>();
    Walker w =
        MakeWalker("Walker", {0.0f, 0.0f, -6.0f}, [follow](AI::ZombieStateMap& stateMap, ZombieRig& rig) {
            follow->navMeshNavigator = rig.GetComponentInChildren<NavMeshNavigator>(true);
            AI::State state;
            state.stateName = "Follow";
            state.actions.push_back(follow);
            stateMap.states.push_back(std::move(state));
        });
    w.logic->zombieWaypointPath = path;
    player->SetPosition({4.0f, 0.0f, 4.0f});
    BringOn({&w});
    w.rig->Data().SetPlayerTarget(player.Get());
    w.controller->ChangeState(1);
    EXPECT_EQ(follow->currentWaypointIndex, 1) << "started at the nearest point, which it then left";
    EXPECT_EQ(w.navigator->Destination(), path->pathPoints[0].Get());
    ASSERT_TRUE(RunUntil([&] { return w.navigator->Destination() == path->pathPoints[1].Get(); }, 72 * 10));
    // The path does not loop, so after the last point there is none to hand out and the player
    // becomes the destination.
    ASSERT_TRUE(RunUntil([&] { return w.navigator->Destination() == player.Get(); }, 72 * 10));
    EXPECT_TRUE(w.navigator->IsNavigating());
}

class ZombieKillSwitchBehaviourTest : public Testing::LocomotionFixture {};

TEST_F(ZombieKillSwitchBehaviourTest, AZombieOffTheFloorIsKilledAfterFiveSecondsAndOnTheFloorAfterAMinute) {
    struct Case {
        float x;  // 0 stands on the floor
        float seconds;
    };
    MakeFloor(-5.0f, -5.0f, 5.0f, 5.0f);
    for (const Case c : {Case{30.0f, 5.0f}, Case{0.0f, 60.0f}}) {
        // Cleared for each case, or the first kill's line would satisfy the check for the second.
        log.Clear();
        Walker w = MakeWalker("Walker", {c.x, 0.0f, 0.0f});
        BringOn({&w});
        const float start = Smeltry::Time::time();
        // The limit allows one second over the expected time: 72 * 6 = 432 frames for the fall, 72
        // * 61 = 4392 for standing.
        ASSERT_TRUE(RunUntil([&] { return w.rig->Data().IsDead(); }, static_cast<int>(72 * (c.seconds + 1))));
        // The sensor's first look (falling) or the creation (standing) started the count.
        EXPECT_NEAR(Smeltry::Time::time() - start, c.seconds, 0.1f) << c.x;
        EXPECT_TRUE(log.Contains("Zombie has been forced killed.")) << c.x;
        Smeltry::Object::Destroy(w.rig->GetTrellin());
        RunFrames(1);
    }
}

// Mend: the kill switch used to force-kill corpses too, repeating the depletion event and logging a
// kill that never happened.
TEST_F(ZombieKillSwitchBehaviourTest, ADeadZombieIsLeftAlone) {
    MakeFloor(-5.0f, -5.0f, 5.0f, 5.0f);
    Walker w = MakeWalker("Walker", {30.0f, 0.0f, 0.0f});
    BringOn({&w});
    // Killed before the listener is added, so its own depletion is not counted. The six seconds
    // that follow outlast the five of a fall, by when a running timer would have fired.
    w.health->ForceKill();
    int depleted = 0;
    auto heard =
        w.health->OnHealthPoolDepleted.Add([&depleted](const Damage::ZombieDamageInfo&) { ++depleted; });
    log.Clear();
    RunFrames(72 * 6);
    EXPECT_EQ(depleted, 0);
    EXPECT_FALSE(log.Contains("Zombie has been forced killed."));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
