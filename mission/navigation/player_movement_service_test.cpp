/*
 * Moves a player rig between navigation nodes through the movement service and checks where the
 * rig ends up, which events are raised and when the screen is black. Two of the tests have the
 * fixture's journal record events as text lines, so that one comparison covers both the events and
 * their order. Session frames drive the timed moves at 1/8 s a step, which makes fades and delays
 * come out as exact values after a known number of frames. Instant moves are checked without
 * running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/navigation_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;

class PlayerMovementServiceTest : public Testing::NavigationFixture {
  protected:
    // Writes the service's six events and the nodes' own into the journal.
    void Listen(std::vector<NavNode*> nodes) {
        // A first move leaves no node, so this event can carry null and is written as "none". The
        // arrival handler below reads its node's name unchecked, because a move has a target.
        Hear(movement->OnAboutToLeave, [this](NavNode* n) {
            journal.push_back("OnAboutToLeave " + (n ? n->Name() : std::string("none")));
        });
        Hear(movement->OnLeft, [this] { journal.push_back("OnLeft"); });
        Hear(movement->OnAboutToArrive,
             [this](NavNode* n) { journal.push_back("OnAboutToArrive " + n->Name()); });
        Hear(movement->OnArrived, [this] { journal.push_back("OnArrived"); });
        for (NavNode* node : nodes) {
            Hear(node->OnPlayerArrived, [this, node] { journal.push_back(node->Name() + " arrived"); });
            Hear(node->OnPlayerLeft, [this, node] { journal.push_back(node->Name() + " left"); });
        }
    }
    // The blackout's opacity, where 0 is a clear view and 1 is fully black.
    float Opacity() const {
        return Core::Cameras::HeadsetCamera::Instance()->CameraBlackout()->OtherOpacity();
    }
};

// With no node to leave, the leave events of the service are still raised, but no "left" line of a
// node appears between them.
TEST_F(PlayerMovementServiceTest, TheFirstInstantMoveTellsNoNodeOfALeaveAndTakesOnlyTheNodesYaw) {
    NavNode* start = MakeNode("Start", {2.0f, 0.0f, 5.0f});
    // The angles differ on each axis so that the result shows where it came from: pitch 5 is the
    // rig's own, yaw 90 is the node's, and roll stays 0 although the node has 10.
    start->GetTransform()->SetRotation(Smeltry::Quaternion::Euler(20.0f, 90.0f, 10.0f));
    rig->GetTransform()->SetRotation(Smeltry::Quaternion::Euler(5.0f, 0.0f, 0.0f));
    StartSession();
    Listen({start});
    Move(start, MoveMode::Instant);

    EXPECT_EQ(journal, (std::vector<std::string>{"OnAboutToLeave none", "OnLeft", "OnAboutToArrive Start",
                                                 "Start arrived", "OnArrived"}));
    EXPECT_EQ(movement->CurrentNode(), start);
    Smeltry::Transform* player = rig->GetTransform();
    // The rig becomes a child of the node, so it follows when the node itself moves.
    EXPECT_EQ(player->Parent(), start->GetTransform());
    EXPECT_NEAR(glm::distance(player->Position(), glm::vec3(2.0f, 0.0f, 5.0f)), 0.0f, 1e-5f);
    const glm::vec3 angles = Smeltry::Quaternion::EulerAngles(player->Rotation());
    EXPECT_NEAR(angles.x, 5.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_FALSE(movement->IsMoving());
}

TEST_F(PlayerMovementServiceTest, AFancyTeleportFliesTheBallFadesOutAndInAndRaisesTheEventsInOrder) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    // Pausing is refused during the move and again after it, the second time because of this flag
    // on the target.
    b->allowPausingOnThisNode = false;
    StartSession();
    Move(a, MoveMode::Instant);
    // Listening starts after the first move and the journal is then emptied, so the expected list
    // holds the second move's events alone.
    Listen({a, b});
    journal.clear();

    Move(b, MoveMode::FancyTeleport);
    EXPECT_TRUE(movement->IsMoving());
    EXPECT_FALSE(invoker->AllowPause()) << "no pausing during a move";
    EXPECT_TRUE(a->Ball()->GetTrellin()->ActiveSelf()) << "the ball flies first";
    // 4 m at 30 m/s is two frames of 1/8 s; then 0.12 s of fade out, the move, 0.12 s back in.
    std::vector<float> opacities;
    // The limit of 8 frames, one second, ends the loop even if the move never finishes. Opacity is
    // sampled after each frame because full black may last for a single sample.
    for (int frame = 0; frame < 8 && movement->IsMoving(); ++frame) {
        RunSessionFrames(1);
        opacities.push_back(Opacity());
    }
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_FALSE(a->Ball()->GetTrellin()->ActiveSelf());
    EXPECT_FLOAT_EQ(*std::max_element(opacities.begin(), opacities.end()), 1.0f) << "fully black once";
    EXPECT_FLOAT_EQ(opacities.back(), 0.0f);
    EXPECT_EQ(movement->CurrentNode(), b);
    EXPECT_FALSE(invoker->AllowPause()) << "the target node forbids pausing";
    const std::vector<std::string> expected = {"OnAboutToLeave A", "OnLeft", "OnAboutToArrive B", "B arrived",
                                               "OnArrived"};
    std::vector<std::string> events;
    // The node's own "A left" is taken out because its place among the service's events is not
    // fixed here. That it comes at all is checked after one more frame.
    for (const auto& line : journal) {
        if (line != "A left") events.push_back(line);
    }
    EXPECT_EQ(events, expected);
    RunSessionFrames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A left"), journal.end());
}

TEST_F(PlayerMovementServiceTest, ATeleportUsesTheTargetNodesTimingsOnTheirClocks) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    // The node being left gets a clearly different duration: with its 2 s, one frame would give an
    // opacity of 0.0625 instead of the 0.5 that the target's 0.25 s gives.
    a->blackScreenShowDuration = 2.0f;
    b->blackScreenShowDuration = 0.25f;
    b->blackScreenHideDelay = 0.5f;
    b->blackScreenHideDuration = 0.25f;
    StartSession();
    Move(a, MoveMode::Instant);

    Move(b, MoveMode::Teleport);
    RunSessionFrames(1);
    EXPECT_FLOAT_EQ(Opacity(), 0.5f) << "halfway through the target's 0.25 s";
    EXPECT_EQ(movement->CurrentNode(), a);
    RunSessionFrames(1);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_EQ(movement->CurrentNode(), b) << "moved once black";
    // Three frames are 0.375 s, still inside the 0.5 s delay. The next three bring the time since
    // black to 0.75 s, which is the delay plus the 0.25 s fade.
    RunSessionFrames(3);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "still black through the 0.5 s hide delay";
    RunSessionFrames(3);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(movement->IsMoving());
}

TEST_F(PlayerMovementServiceTest, ARequestWhileMovingIsDroppedAndABadModeNeverLeavesTheServiceMoving) {
    NavNode* c = MakeNode("C", {4.0f, 0.0f, 0.0f});
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b, c});
    StartSession();
    Move(a, MoveMode::Instant);

    bool failed = false;
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine's frame, whereas captures would live in the temporary lambda object,
    // which is gone after this statement.
    [](PlayerMovementService* service, Smeltry::Ref<NavNode> node, bool* out) -> Smeltry::Task<> {
        try {
            co_await service->RequestNavigation(node, static_cast<MoveMode>(7));
        } catch (const Smeltry::ArgumentOutOfRangeException&) {
            *out = true;
        }
    }(movement, Smeltry::Ref<NavNode>(b), &failed)
                                                                                     .Forget(runner);
    // No frame has run since the request, so the refusal has to come before the service first
    // waits for anything.
    EXPECT_TRUE(failed);
    EXPECT_FALSE(movement->IsMoving()) << "a refused mode starts no move";
    EXPECT_TRUE(invoker->AllowPause());

    Move(b, MoveMode::Teleport);
    // Sent while the teleport to B is still under way. Had it been queued, the player would go on
    // to C once B was reached.
    Move(c, MoveMode::Instant);
    RunSessionFrames(6);
    EXPECT_EQ(movement->CurrentNode(), b) << "the second request was dropped, not queued";
}

// The ball of a fancy teleport flies from the node the player is on, so this mode needs a current
// node. The failure reaches whoever awaits the request, and the service can take new moves
// afterwards.
TEST_F(PlayerMovementServiceTest, AFancyTeleportWithoutACurrentNodeFailsItsAwaiterAndLeavesTheServiceIdle) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    StartSession();
    std::string message;
    [](PlayerMovementService* service, Smeltry::Ref<NavNode> node, std::string* out) -> Smeltry::Task<> {
        try {
            co_await service->RequestNavigation(node, MoveMode::FancyTeleport);
        } catch (const Smeltry::InvalidOperationException& e) {
            *out = e.what();
        }
    }(movement, Smeltry::Ref<NavNode>(a), &message)
                                                                                            .Forget(runner);
    RunSessionFrames(1);
    EXPECT_EQ(message, PlayerMovementService::kNoCurrentNodeMessage);
    EXPECT_FALSE(movement->IsMoving());
}

TEST_F(PlayerMovementServiceTest, TheCurrentNodeSlidesWithThePlayerAndEverySlideEndsWithOneEvent) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    StartSession();
    Move(a, MoveMode::Instant);
    std::vector<bool> moving;
    Hear(movement->OnMovingWithNode, [&moving](bool value) { moving.push_back(value); });
    int repositioned = 0;
    Hear(movement->OnRepositioned, [&repositioned] { ++repositioned; });

    movement->MoveWithCurrentNode({0.0f, 0.0f, 2.0f}, 0.5f, 0.25f).Forget(runner);
    // The second slide replaces the first before any frame has run. Both raise true as they start,
    // but false comes once, from the slide that finishes, and the player ends at z = 4 rather than
    // 2.
    movement->MoveWithCurrentNode({0.0f, 0.0f, 4.0f}, 0.5f, 0.25f).Forget(runner);
    RunSessionFrames(7);
    EXPECT_EQ(moving, (std::vector<bool>{true, true, false})) << "the replaced slide raised no end";
    EXPECT_NEAR(rig->GetTransform()->Position().z, 4.0f, 1e-4f) << "the player rides along";

    // A reposition takes effect at once: the event and the player's new x are checked without
    // running a frame.
    a->Reposition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(repositioned, 1);
    EXPECT_NEAR(rig->GetTransform()->Position().x, 1.0f, 1e-4f);
}

TEST_F(PlayerMovementServiceTest, TheRouteShowsAheadOnArrivalAndHidesTheMomentThePlayerLeaves) {
    NavNode* c = MakeNode("C", {0.0f, 0.0f, 8.0f});
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f}, {c});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    StartSession();
    // Set up before the first move, so that the arrival at A already shows the route.
    Service<NavNodeVisualizationService>()->Init();
    Move(a, MoveMode::Instant);
    EXPECT_TRUE(b->Visualizer()->Ring()->GetTrellin()->ActiveSelf());
    // Ring size tells the distance along the route: radius 1 for the next node, 0.5 for the one
    // after it. C grows from 0.5 to 1 when the player reaches B.
    EXPECT_FLOAT_EQ(b->Visualizer()->Ring()->CurrentRadius(), 1.0f);
    EXPECT_FLOAT_EQ(c->Visualizer()->Ring()->CurrentRadius(), 0.5f);
    EXPECT_TRUE(a->Visualizer()->BendyLine()->GetTrellin()->ActiveSelf());

    Move(b, MoveMode::Instant);
    EXPECT_FALSE(a->Visualizer()->BendyLine()->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(a->Visualizer()->Ring()->GetTrellin()->ActiveSelf());
    EXPECT_FLOAT_EQ(c->Visualizer()->Ring()->CurrentRadius(), 1.0f) << "one step ahead now";
}

}  // namespace
}  // namespace Grimhollow::Gameplay
