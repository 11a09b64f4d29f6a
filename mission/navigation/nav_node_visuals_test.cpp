/*
 * Checks what the player sees of the nodes: rings, links, discs, the travelling ball, the action
 * icon, the guide line, the aim hologram and the route as a whole. Nodes come from the shared
 * fixture and time moves only when frames are run, at 0.125 seconds each, which is where the frame
 * counts come from: four frames make 0.5 seconds, enough for a 0.4 second tween. Expected values
 * are worked out from positions and easing curves, so a change of speed, size or curve shows up
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/tween/ease.h"
#include "mission/navigation/hologram_node_aim_feedback.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/navigation_test_support.h"

namespace Grimhollow::Gameplay::NavNodes {
namespace {

using VORN::Tween::Easings::Ease;

class NavNodeRingTest : public Testing::NavigationFixture {};

TEST_F(NavNodeRingTest, ARingAnimatesFromTheRadiusItHasSineOutOverFourTenths) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    // One frame lets the new node's parts wake and set themselves up before they are read.
    RunFrames(1);
    NavNodeRing* ring = a->Visualizer()->Ring();
    EXPECT_FALSE(ring->GetTrellin()->ActiveSelf()) << "hidden when made";
    ring->ShowFullRing(true);
    EXPECT_FLOAT_EQ(ring->CurrentRadius(), 1.0f);
    ring->ShowSmallRing(false);
    RunFrames(1);
    // After one frame the tween is at 0.125 / 0.4 = 0.3125 of its time. The ring has covered the
    // eased part of the 0.5 between full and small, which leaves a radius of about 0.76.
    EXPECT_NEAR(ring->CurrentRadius(), 1.0f - 0.5f * Ease::Sine::Out(0.125f / 0.4f), 1e-5f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(ring->CurrentRadius(), 0.5f);
    // The radius counts for the picture only once the material has it, so the shader value is
    // checked beside the field.
    EXPECT_FLOAT_EQ(ring->meshRenderer->material().GetFloat(Smeltry::Shader::PropertyToID("_Radius")), 0.5f);
    ring->Hide(false);
    // The hide starts from 0.5, and the object is switched off only when the radius has come down
    // to zero.
    RunFrames(4);
    EXPECT_FLOAT_EQ(ring->CurrentRadius(), 0.0f);
    EXPECT_FALSE(ring->GetTrellin()->ActiveSelf());
}

class NavNodeVisualizerTest : public Testing::NavigationFixture {};

TEST_F(NavNodeVisualizerTest, ALinkBetweenRingsOfOneAndAHalfRunsRingEdgeToRingEdge) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    RunFrames(1);
    a->Visualizer()->ShowFullRing(true);
    b->Visualizer()->ShowSmallRing(true);
    a->Visualizer()->ShowConnections(true);
    RunFrames(1);
    NavNodeConnectionVisualizer* line = a->Visualizer()->ConnectionTo(b);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->LineLength(), 2.5f);
    EXPECT_FLOAT_EQ(line->line->LocalScale().z, 2.5f);
    EXPECT_NEAR(line->GetTransform()->Position().z, 1.0f, 1e-5f) << "starts at the first ring's edge";
    // The mesh is placed by its middle, so it sits half its length, 1.25, from the start.
    EXPECT_NEAR(line->line->LocalPosition().z, 1.25f, 1e-5f);

    b->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
    RunFrames(1);
    // With b at 6 the same sum gives 6 - 1.5 = 4.5, though Show was not called again: the line
    // measures itself anew as frames run.
    EXPECT_FLOAT_EQ(line->line->LocalScale().z, 4.5f) << "follows a node that moved";
}

// The set-up makes lines, disc and guide line in one pass. Giving up at the repeated node would
// leave C without a line and the later parts visible, so both are checked.
TEST_F(NavNodeVisualizerTest, ANextNodeListedTwiceGetsOneLineAndAnErrorAndTheSetUpStillFinishes) {
    NavNode* c = MakeNode("C", {4.0f, 0.0f, 0.0f});
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b, b, c});
    RunFrames(1);
    const auto& lines = a->Visualizer()->Connections();
    // Stops the test on a wrong size, because the entries are read by index below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first.Get(), b);
    EXPECT_EQ(lines[1].first.Get(), c);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("B"), std::string::npos) << log.Errors().front();
    EXPECT_FALSE(a->Visualizer()->BendyLine()->GetTrellin()->ActiveSelf()) << "the set-up ran to its end";
    EXPECT_FALSE(a->Visualizer()->disc->GetTrellin()->ActiveSelf());
    a->Visualizer()->ShowConnections(true);
    EXPECT_TRUE(lines[1].second->GetTrellin()->ActiveSelf());
}

TEST_F(NavNodeVisualizerTest, HidingTheDiscInstantlyLeavesItInactiveAtScaleZeroInTheSameFrame) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    RunFrames(1);
    a->Visualizer()->ShowDisc(true);
    EXPECT_TRUE(a->Visualizer()->disc->GetTrellin()->ActiveSelf());
    EXPECT_EQ(a->Visualizer()->disc->LocalScale(), glm::vec3(1.0f));
    // No frame is run after this call, so both checks see what the call did by itself.
    a->Visualizer()->HideDisc(true);
    EXPECT_FALSE(a->Visualizer()->disc->GetTrellin()->ActiveSelf());
    EXPECT_EQ(a->Visualizer()->disc->LocalScale(), glm::vec3(0.0f));
}

class NavNodeBallTest : public Testing::NavigationFixture {};

// The nodes are 15 apart along z, and 15 / 30 gives the 0.5 seconds expected. Their difference of
// 1 in height adds nothing to it.
TEST_F(NavNodeBallTest, AFlightTakesDistanceOverThirtySecondsAndASecondOneIsRefused) {
    NavNode* b = MakeNode("B", {0.0f, 1.0f, 15.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    RunFrames(1);
    NavNodeBall* ball = a->Ball();
    bool landed = false;
    // The coroutine gets all it needs as parameters, which are copied into its frame. Captures
    // would live in the lambda object, a temporary that is gone at the end of this statement while
    // the flight still goes on.
    [](NavNodeBall* flying, Smeltry::Ref<NavNode> to, bool* out) -> Smeltry::Task<> {
        co_await flying->AnimateBall(to);
        *out = true;
    }(ball, Smeltry::Ref<NavNode>(b), &landed)
                                                                        .Forget(runner);
    EXPECT_FLOAT_EQ(ball->FlightDuration(), 0.5f);
    EXPECT_TRUE(ball->GetTrellin()->ActiveSelf());

    std::string refusal;
    // The refusal arrives as an exception from the awaited call. It is caught inside the
    // coroutine, since nobody awaits the forgotten task, and its text can be compared without
    // running a frame.
    [](NavNodeBall* flying, Smeltry::Ref<NavNode> to, std::string* out) -> Smeltry::Task<> {
        try {
            co_await flying->AnimateBall(to);
        } catch (const Smeltry::InvalidOperationException& e) {
            *out = e.what();
        }
    }(ball, Smeltry::Ref<NavNode>(b), &refusal)
                                                                               .Forget(runner);
    EXPECT_EQ(refusal, NavNodeBall::kSecondFlightMessage);

    // Four frames make up the half second, so the ball is at its goal, 1 above the node. One more
    // frame is given for the waiting coroutine to go on and the ball to be switched off.
    RunFrames(4);
    EXPECT_NEAR(glm::distance(ball->GetTransform()->Position(), glm::vec3(0.0f, 2.0f, 15.0f)), 0.0f, 1e-4f);
    RunFrames(1);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(ball->GetTrellin()->ActiveSelf());
}

class PlayerActionIconTest : public Testing::NavigationFixture {};

TEST_F(PlayerActionIconTest, TheIconReachesFocusSizeAtTenPercentAndOnceUsedNeverShowsAgain) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    RunFrames(1);
    PlayerActionIcon* icon = a->Visualizer()->PlayerActionIcon();
    struct Fill {
        float progress;
        float scale;
        float threshold;
    };
    // The scale grows with progress and stops at 1.1, reached at a tenth: 0.05 gives 1.05, while
    // 0.5 and 1.0 both give 1.1. The threshold is the fourth power of what is left, so 0.5 gives
    // 0.0625.
    for (const Fill& f : std::vector<Fill>{{0.0f, 1.0f, 1.0f},
                                           {0.05f, 1.05f, Ease::Quart::In(0.95f)},
                                           {0.5f, 1.1f, 0.0625f},
                                           {1.0f, 1.1f, 0.0f}}) {
        SCOPED_TRACE(f.progress);
        icon->SetFillProgress(f.progress);
        EXPECT_NEAR(icon->GetTransform()->LocalScale().x, f.scale, 1e-5f);
        EXPECT_NEAR(icon->fillSprite->material().GetFloat(Smeltry::Shader::PropertyToID("_Threshold")),
                    f.threshold, 1e-6f);
    }
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    // The same icon is shown for another node and then for its own, to prove that the raised
    // position is not kept: the height goes to 1.5 and back to 1.2.
    icon->Show(b, false, true);
    EXPECT_NEAR(icon->GetTransform()->Position().y, 1.5f, 1e-5f) << "floats above a next node";
    icon->Show(a, true, true);
    EXPECT_NEAR(icon->GetTransform()->Position().y, 1.2f, 1e-5f) << "back where it was placed";

    // Frames are run before the check because the icon may take time to go. The Show call after it
    // must then have no effect.
    icon->DisableForever();
    RunFrames(3);
    EXPECT_FALSE(icon->GetTrellin()->ActiveSelf());
    icon->Show(a, true, true);
    EXPECT_FALSE(icon->GetTrellin()->ActiveSelf());
}

class NavNodeBendyLineTest : public Testing::NavigationFixture {};

TEST_F(NavNodeBendyLineTest,
       TheFirstControlPointMovesFromTheEyesToTheRouteByTheCubeOfTheGazeAndNeverBelowTheStart) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 8.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    StartSession();
    // Arriving is what shows the guide line, through the service that listens to the move, so the
    // session has to be running.
    Move(a, MoveMode::Instant);
    NavNodeBendyLine* line = a->Visualizer()->BendyLine();
    ASSERT_TRUE(line->GetTrellin()->ActiveSelf());
    struct Gaze {
        float pitch;  // degrees, down is positive
    };
    for (const Gaze& gaze : std::vector<Gaze>{{0.0f}, {60.0f}, {89.0f}}) {
        SCOPED_TRACE(gaze.pitch);
        rig->head->SetRotation(Smeltry::Quaternion::Euler(gaze.pitch, 0.0f, 0.0f));
        RunFrames(1);
        // Read after the frame, so the expected point is built from the same head pose the line
        // has just used.
        Smeltry::Transform* eye = Core::Cameras::HeadsetCamera::CurrentCamera()->GetTransform();
        const glm::vec3 f = eye->Forward();
        const glm::vec3 u = eye->Up();
        // The route runs along positive z, so this is the cosine of the pitch. At 0 degrees the
        // cube is 1 and the point lies on the route; at 60 degrees it is 0.125, an eighth of the
        // way from the eyes; at 89 degrees it is almost 0.
        const float g = glm::dot(f, glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec3 e = eye->Position() + f * 3.0f + u * 1.0f;
        const glm::vec3 r = glm::vec3(0.0f, 0.1f, 6.0f);
        glm::vec3 expected = e + (r - e) * (g * g * g);
        // Looking steeply down, 3 units along the gaze can end under the floor. The start node is
        // at height 0, and the point is held there.
        expected.y = std::max(expected.y, 0.0f);
        EXPECT_NEAR(glm::distance(line->ControlPointA(), expected), 0.0f, 1e-4f);
        EXPECT_GE(line->ControlPointA().y, 0.0f);
        EXPECT_NEAR(glm::distance(line->ControlPointB(), glm::vec3(0.0f, 0.1f, 8.0f)), 0.0f, 1e-5f);
        EXPECT_EQ(line->lineRenderer->positionCount(), 10);
    }
}

class HologramNodeAimFeedbackTest : public Testing::NavigationFixture {};

TEST_F(HologramNodeAimFeedbackTest,
       AFocusUnfoldsTheIndicatorAndStartsTheLoopsWhichStopOnlyOnceTheEndTweenIsDone) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    Smeltry::Trellin* holo = Child(a->GetTrellin(), "Hologram");
    // Kept inactive while the component is added and its references are filled in, so that it
    // first becomes active with everything in place.
    holo->SetActive(false);
    auto* feedback = holo->AddComponent<Sensors::HologramNodeAimFeedback>();
    auto* indicator = Child(holo, "Indicator")->AddComponent<Smeltry::SkinnedMeshRenderer>();
    indicator->SetBlendShapeCount(1);
    // A weight of 100 is the folded shape and 0 the unfolded one, so focus brings it down and the
    // end of focus brings it back.
    indicator->SetBlendShapeWeight(0, 100.0f);
    feedback->directionIndicator = indicator;
    feedback->arrow = Child(holo, "Arrow")->AddComponent<Smeltry::Renderer>();
    feedback->buttonPrompt = Child(holo, "Prompt")->AddComponent<Smeltry::SpriteRenderer>();
    // Exactly four frames, which is why each full unfolding or folding below runs four.
    feedback->animationDuration = 0.5f;
    holo->SetActive(true);
    RunFrames(1);
    Smeltry::Transform* arrow = feedback->arrow->GetTransform();
    EXPECT_EQ(arrow->LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(feedback->buttonPrompt->Enabled());

    a->NotifyFocus();
    EXPECT_TRUE(feedback->buttonPrompt->Enabled());
    RunFrames(4);
    EXPECT_NEAR(arrow->LocalScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(indicator->GetBlendShapeWeight(0), 0.0f, 1e-3f);
    EXPECT_TRUE(feedback->IsLooping());

    a->NotifyEndFocus();
    EXPECT_FALSE(feedback->buttonPrompt->Enabled()) << "the prompt goes at once";
    // One frame is a quarter of the end tween, so the new focus below comes while it is under way.
    // Four more frames would have finished it, and the loops still running show that the
    // interrupted tween no longer stops them.
    RunFrames(1);
    EXPECT_TRUE(feedback->IsLooping()) << "the loops run until the end tween completes";
    a->NotifyFocus();
    RunFrames(4);
    EXPECT_TRUE(feedback->IsLooping()) << "a new focus keeps them";
    a->NotifyEndFocus();
    RunFrames(4);
    EXPECT_FALSE(feedback->IsLooping());
    EXPECT_NEAR(arrow->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(indicator->GetBlendShapeWeight(0), 100.0f, 1e-3f);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

class NavNodeVisualizationServiceTest : public Testing::NavigationFixture {};

TEST_F(NavNodeVisualizationServiceTest,
       TheRouteShowsThreeStepsDeepAndAnInactiveNextNodeGetsNoRingAndNoSubtree) {
    NavNode* d = MakeNode("D", {0.0f, 0.0f, 12.0f});
    NavNode* hiddenChild = MakeNode("HiddenChild", {4.0f, 0.0f, 8.0f});
    NavNode* c = MakeNode("C", {0.0f, 0.0f, 8.0f}, {d});
    NavNode* hidden = MakeNode("Hidden", {4.0f, 0.0f, 4.0f}, {hiddenChild});
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f}, {c});
    NavNode* e = MakeNode("E", {0.0f, 0.0f, 16.0f});
    // Linked afterwards, which makes E the fourth step from A along B, C and D.
    Link(d, {e});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b, hidden});
    // Switched off before the route is shown. Its child stays active, so the child's missing ring
    // can only come from the walk not passing through the inactive node.
    hidden->GetTrellin()->SetActive(false);
    StartSession();
    auto* service = Service<NavNodeVisualizationService>();
    service->Init();
    service->ShowNetworkFrom(a, true);

    EXPECT_FLOAT_EQ(b->Visualizer()->Ring()->CurrentRadius(), 1.0f);
    EXPECT_FLOAT_EQ(c->Visualizer()->Ring()->CurrentRadius(), 0.5f);
    EXPECT_FLOAT_EQ(d->Visualizer()->Ring()->CurrentRadius(), 0.5f);
    EXPECT_FALSE(e->Visualizer()->Ring()->GetTrellin()->ActiveSelf()) << "four steps is too deep";
    EXPECT_FALSE(hidden->Visualizer()->Ring()->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(hiddenChild->Visualizer()->Ring()->GetTrellin()->ActiveSelf()) << "no subtree";
    EXPECT_TRUE(b->Visualizer()->ConnectionTo(c)->GetTrellin()->ActiveSelf());
    // The start node draws its guide line in place of connection lines, so this line would be off
    // even with the next node active.
    EXPECT_FALSE(a->Visualizer()->ConnectionTo(hidden)->GetTrellin()->ActiveSelf());

    service->HideAllInstant();
    for (NavNode* n : {b, c, d})
        EXPECT_FALSE(n->Visualizer()->Ring()->GetTrellin()->ActiveSelf()) << n->Name();
    EXPECT_FALSE(b->Visualizer()->ConnectionTo(c)->GetTrellin()->ActiveSelf());
}

// Builds 19 nodes: the start, six next nodes at x from -5 to 5 in steps of 2, and two more behind
// each of those.
TEST_F(NavNodeVisualizationServiceTest, AWarmFrameOfTheShownRouteAllocatesNothing) {
    std::vector<NavNode*> fan;
    for (int i = 0; i < 6; ++i) {
        const float x = -5.0f + 2.0f * static_cast<float>(i);
        fan.push_back(
            MakeNode("Fan" + std::to_string(i), {x, 0.0f, 6.0f},
                     {MakeNode("L", {x - 1.0f, 0.0f, 10.0f}), MakeNode("R", {x + 1.0f, 0.0f, 10.0f})}));
    }
    NavNode* start = MakeNode("Start", {0.0f, 0.0f, 0.0f}, fan);
    StartSession();
    Service<NavNodeVisualizationService>()->Init();
    Move(start, MoveMode::Instant);
    LookAt(10.0f);
    // Ten frames are 1.25 seconds, well past the 0.4 second tweens, so what is made on first use
    // is in place before counting starts.
    RunSessionFrames(10);

    Smeltry::Testing::AllocationCounter allocations;
    RunSessionFrames(20);
    EXPECT_EQ(allocations.Allocations(), 0u);
    // Makes sure a node was being looked at, so the frames counted include the work of aiming and
    // not just an idle route.
    EXPECT_NE(navigation->LookAtNode(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes
