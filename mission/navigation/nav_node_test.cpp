/*
 * Exercises a node's life in a running session: arrival and leave steps, pausing, death, focus and
 * destruction in the middle of a move. Steps write their name to the fixture's journal when they
 * start and the name with "done" when they end, so one list comparison checks both what ran and in
 * which order. Each test builds its nodes and steps first, then starts the session, moves the
 * player and runs frames by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "mission/flow/player_health_service.h"
#include "mission/navigation/i_node_aim_feedback.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;
using Strings = std::vector<std::string>;

// Counts the calls it gets. It is a component as well as a feedback, so a node can find it on a
// child object.
class CountingFeedback : public Smeltry::Cogwork, public Sensors::INodeAimFeedback {
  public:
    void BeginFocus() override { ++begun; }
    void EndFocus() override { ++ended; }
    int begun = 0;
    int ended = 0;
};

class NavNodeTest : public Testing::NavigationFixture {};

// Arrive 1 is given a wait long enough to be still running when the player leaves after one frame.
// Its done entry therefore falls between the start and the end of leave 1, while arrive 2 is
// missing from the journal.
TEST_F(NavNodeTest, LeavingMidArrivalCancelsTheArrivalBeforeTheFirstLeaveStepAndOnPlayerLeftFollowsTheLast) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    // The next node has to exist before the node that links to it, which is why b is made first.
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    Testing::JournalAction* first = AddStep(a->ArrivalActions(), "arrive 1", 3);
    AddStep(a->ArrivalActions(), "arrive 2");
    AddStep(a->LeaveActions(), "leave 1", 2);
    AddStep(a->LeaveActions(), "leave 2");
    Hear(a->OnPlayerLeft, [this] { journal.push_back("OnPlayerLeft"); });
    StartSession();
    Move(a, MoveMode::Instant);
    EXPECT_EQ(first->seenNode, a) << "the node is in the run's context under its own type";
    RunSessionFrames(1);

    Move(b, MoveMode::Instant);
    EXPECT_TRUE(a->ArrivalActions()->IsCancelled());
    RunSessionFrames(4);
    // The cancelled step's own wait ends as written; the run behind it never starts its next step.
    EXPECT_EQ(journal, (Strings{"arrive 1", "leave 1", "arrive 1 done", "leave 1 done", "leave 2",
                                "leave 2 done", "OnPlayerLeft"}));
}

// Each row sets one of the two flags. The test body treats a row without pause as the death row.
struct HoldCase {
    const char* name;
    bool pause;
    bool die;
};

TEST_F(NavNodeTest, APauseHoldsTheRunBetweenStepsAndAfterThePlayersDeathNoStepRuns) {
    for (const HoldCase& c : std::vector<HoldCase>{{"paused", true, false}, {"dead", false, true}}) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once before the body. Tearing down and setting up
        // again gives each row an empty journal and a new session, and leaves one SetUp for the
        // framework's own TearDown to match.
        TearDown();
        SetUp();
        NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
        NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
        AddStep(a->ArrivalActions(), "arrive 1", 1);
        AddStep(a->ArrivalActions(), "arrive 2");
        AddStep(a->LeaveActions(), "leave 1");
        StartSession();
        Move(a, MoveMode::Instant);
        if (c.pause) Service<TimeService>()->SetPauseState(true);
        if (c.die) Service<PlayerHealthService>()->TakeDamage();
        // Three frames are more than arrive 1 needs, so arrive 2 is missing because it is held and
        // not because time ran out.
        RunSessionFrames(3);
        EXPECT_EQ(journal, (Strings{"arrive 1", "arrive 1 done"})) << "held before the next step";
        if (c.pause) {
            Service<TimeService>()->SetPauseState(false);
            RunSessionFrames(2);
            EXPECT_EQ(journal, (Strings{"arrive 1", "arrive 1 done", "arrive 2", "arrive 2 done"}));
        } else {
            // Moving on after the death would normally start leave 1. The unchanged journal shows
            // that the leave run is stopped as well as the arrival.
            Move(b, MoveMode::Instant);
            RunSessionFrames(3);
            EXPECT_EQ(journal, (Strings{"arrive 1", "arrive 1 done"})) << "no leave step after the death";
        }
    }
}

TEST_F(NavNodeTest, ASessionWithoutPlayerHealthInjectsItsNodesWithoutAWarning) {
    for (const GameMode mode : {GameMode::Hub, GameMode::ShootingRange}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TearDown();
        SetUp();
        NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
        AddStep(a->ArrivalActions(), "arrive");
        // The session is put together by hand here, in place of StartSession, with just the two
        // services registered below. The order counts: register, Init, inject into the scene,
        // Start.
        session = std::make_unique<GameSession>(mode);
        session->Register(std::make_unique<VrPlayerAccessService>(rig.Get()));
        session->Register(std::make_unique<Testing::TestRigAccess>(invoker.Get(), navigation.Get()));
        session->Init();
        // Made after Init, so the warnings read below are those of the injection into scene
        // objects. Inside the loop this name hides the fixture's own log.
        Smeltry::Testing::LogCapture log;
        session->DependencyContainer().InjectToSceneObjects(true);
        for (const std::string& warning : log.Warnings())
            EXPECT_EQ(warning.find("NavNode."), std::string::npos) << warning;
        session->Start();
        Move(a, MoveMode::Instant);
        RunSessionFrames(1);
        EXPECT_EQ(journal, (Strings{"arrive", "arrive done"})) << "no health: the actions run on";
    }
}

// CanBeFocussed answers whether a node may take focus, but NotifyFocus does not ask it: the node
// still takes focus below with its switch off. Whoever sends the focus has to check first.
TEST_F(NavNodeTest, FocusNeedsTheSwitchAndAnActiveHierarchyAndReachesTheFeedbackWhenThereIsOne) {
    Smeltry::Trellin* parent = Smeltry::Trellin::Create("Parent");
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    NavNode* bare = MakeNode("Bare", {1.0f, 0.0f, 0.0f});
    auto* feedback = Child(a->GetTrellin(), "Feedback")->AddComponent<CountingFeedback>();
    feedback->GetTrellin()->SetActive(false);
    StartSession();
    RunSessionFrames(1);

    EXPECT_TRUE(a->CanBeFocussed());
    // The node's own object stays active here. Only its parent is switched off, so the check has
    // to look up the hierarchy.
    a->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);
    EXPECT_FALSE(a->CanBeFocussed()) << "an inactive parent";
    parent->SetActive(true);
    a->SetCanBeFocussed(false);
    EXPECT_FALSE(a->CanBeFocussed());

    a->NotifyFocus();
    EXPECT_TRUE(a->IsFocussed());
    a->NotifyEndFocus();
    EXPECT_EQ(feedback->begun, 1) << "an inactive feedback is still found";
    EXPECT_EQ(feedback->ended, 1);
    int heard = 0;
    Hear(bare->OnReceivedFocus, [&heard] { ++heard; });
    // This node has no feedback below it, and focus still sets its state and raises the event
    // once.
    bare->NotifyFocus();
    EXPECT_TRUE(bare->IsFocussed());
    EXPECT_EQ(heard, 1);
}

TEST_F(NavNodeTest, ANodeDestroyedUnderAPendingButtonMoveEndsItQuietlyAndTheMoveFinishes) {
    NavNode* b = MakeNode("B", {0.0f, 0.0f, 4.0f});
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f}, {b});
    StartSession();
    Move(a, MoveMode::Instant);
    // The move is requested through the node itself, and one frame later that node is destroyed
    // while the request is still waiting on the move.
    b->RequestNavigation();
    RunSessionFrames(1);
    Smeltry::Object::Destroy(b->GetTrellin());
    RunSessionFrames(8);
    // The text after the check is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(movement->IsMoving()) << "the move is the service's and ends whole";
    EXPECT_TRUE(invoker->AllowPause());
}

// The player comes and goes past a node all through a mission: once its steps have run, a node's
// arrival and leaving hand their steps the context it made as it started, building no other.
TEST_F(NavNodeTest, ArrivingAndLeavingAgainBuildsNoContext) {
    NavNode* a = MakeNode("A", {0.0f, 0.0f, 0.0f});
    // With both lists null there are no steps to run, and OnPlayerLeft must still be raised for
    // each leave.
    a->arrivalActions = nullptr;
    a->leaveActions = nullptr;
    int left = 0;
    Hear(a->OnPlayerLeft, [&left] { ++left; });
    StartSession();
    RunSessionFrames(1);
    // The first round is the warm-up, in which things made on first use may allocate. The second
    // round is the one measured.
    a->NotifyArrived();
    a->NotifyLeft();
    RunSessionFrames(1);
    Smeltry::Testing::AllocationCounter counter;
    a->NotifyArrived();
    a->NotifyLeft();
    // Read before the next frame runs, so the count covers just the two calls.
    EXPECT_EQ(counter.Allocations(), 0u);
    RunSessionFrames(1);
    EXPECT_EQ(left, 2);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
