/*
 * Runs the actions that hang on navigation nodes against a live session: moving on by itself,
 * looking at an icon, checkpoints, the stored entry node, the paid door and the way back to the
 * hub. Each fixture test builds its nodes and actions first, then calls StartSession, then either
 * moves the player onto the node so that the arrival run starts the action, or calls Exec directly
 * with a hand-made context. Results are read from the services, the save singleton and the
 * captured log. A frame lasts 0.125 s, so the frame counts below stand for exact times. The last
 * test needs no scene and checks only the score arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cameras/headset_camera.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/action_context.h"
#include "mission/actions/graph_node_actions.h"
#include "mission/actions/mission_flow_actions.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/navigation/player_action_icon.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;
using Tarsk::Utils::AsyncActions::ActionContext;

// Adds a save record holding one mission, a log capture and helpers for running an action by hand
// to the navigation fixture. The test suites in this file are aliases of it, so they share its
// set-up.
class NodeActionFixture : public Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The guid is set before Init because Entry() finds the mission by this same text.
        missionConfig->guid = "mission-under-test";
        Save::SaveGameData::Instance()->MissionData().Init({missionConfig.get()});
    }
    void TearDown() override {
        // The save data was given a pointer to missionConfig, so the singleton is reset while the
        // base fixture still stands. It would otherwise also carry one test's progress into the
        // next.
        Save::SaveGameData::ResetInstance();
        NavigationFixture::TearDown();
    }

    // Puts the action on a new child of the arrival actions' object, so it is a step of the
    // arrival run and can also be run directly by a test.
    template <class T>
    T* AddAction(NavNode* node, const std::string& name) {
        return Child(node->ArrivalActions()->GetTrellin(), name)->AddComponent<T>();
    }
    // Dereferences the lookup unchecked, so it relies on SetUp having registered the mission.
    Save::MissionDataEntry& Entry() {
        return *Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry("mission-under-test");
    }
    // The context carries the node under its type, which is how an action run by hand learns which
    // node it belongs to.
    static ActionContext ContextOf(NavNode* node) {
        ActionContext context;
        context.AddContextualData<NavNode>(node);
        return context;
    }
    // Starts the awaited action on `node` and runs `frames` frames; the flag is set when it ends.
    std::shared_ptr<bool> Start(Tarsk::Utils::AsyncActions::IAsyncAction& action, NavNode* node, int frames) {
        auto done = std::make_shared<bool>(false);
        // The task goes on after this function returns, so the flag is shared between the caller
        // and the coroutine instead of living on this stack.
        Await(action.Exec(ContextOf(node)), done).Forget(runner);
        RunFrames(frames);
        return done;
    }
    // Both parameters are taken by value so that they live in the coroutine's frame across the
    // wait. If the task throws, the flag stays false.
    static Smeltry::Task<> Await(Smeltry::Task<> task, std::shared_ptr<bool> done) {
        co_await task;
        *done = true;
    }
    // Counts exact matches only; a warning that merely contains the text is not counted.
    int WarningsSaying(const std::string& text) const {
        int count = 0;
        for (const std::string& w : log.Warnings()) count += w == text ? 1 : 0;
        return count;
    }

    Smeltry::Testing::LogCapture log;
};

using MoveToNextNodeTest = NodeActionFixture;

// The automatic move takes the first next node that is active; more than one active is a warning
// after the move was asked for.
TEST_F(MoveToNextNodeTest, MovesToTheFirstActiveNextNodeAndWarnsWhenThereAreSeveral) {
    // expectedTarget is an index into the start node's next nodes: 0 is `a`, 1 is `b`.
    struct Case {
        bool firstActive;
        int expectedTarget;
        int warnings;
    };
    // With `a` off only `b` is left, so there is no warning; with both on, `a` wins by its place
    // in the list and one warning follows.
    for (const Case c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        log.Clear();
        // The flag prints as 0 or 1, so the first pass makes A0, B0 and Start0 and the second A1,
        // B1 and Start1.
        NavNode* a = MakeNode("A" + std::to_string(c.firstActive), {0.0f, 0.0f, 4.0f});
        NavNode* b = MakeNode("B" + std::to_string(c.firstActive), {1.0f, 0.0f, 4.0f});
        NavNode* start = MakeNode("Start" + std::to_string(c.firstActive), {0.0f, 0.0f, 0.0f}, {a, b});
        a->GetTrellin()->SetActive(c.firstActive);
        auto* move = AddAction<NavNodes::Actions::MoveToNextNode>(start, "MoveOn");
        StartSession();
        // Yaw 0 looks along +z, where both targets stand; the two tests after this one look the
        // other way to keep the gaze out of play.
        LookAt(0.0f);
        Move(start, MoveMode::Instant);
        NavNode* expected = c.expectedTarget == 0 ? a : b;
        ASSERT_TRUE(
            RunUntil([&] { return movement->CurrentNode() == expected && !movement->IsMoving(); }, 200))
            << "first active: " << c.firstActive;
        EXPECT_EQ(move->nextNode.Get(), nullptr) << "cleared once asked for";
        EXPECT_EQ(WarningsSaying(NavNodes::Actions::MoveToNextNode::kSeveralNextNodesMessage), c.warnings);
        // Ends this pass's session so that the next pass can start its own.
        session.reset();
    }
}

TEST_F(MoveToNextNodeTest, WaitsForTheDelayAndAnUnbrokenFocus) {
    NavNode* next = MakeNode("Next", {0.0f, 0.0f, 4.0f});
    NavNode* start = MakeNode("Start", {0.0f, 0.0f, 0.0f}, {next});
    auto* move = AddAction<NavNodes::Actions::MoveToNextNode>(start, "MoveOn");
    // The delay is four frames long. The focus needs three, as two frames give only 0.25 s of the
    // 0.3 s.
    move->delay = 0.5f;
    move->focusTimeRequired = 0.3f;
    StartSession();
    // Looking back, so the gaze check focuses nothing: the test gives and takes the focus itself.
    LookAt(180.0f);
    Move(start, MoveMode::Instant);
    RunFrames(2);
    next->NotifyFocus();
    RunFrames(2);
    next->NotifyEndFocus();  // a break before the delay is over
    RunFrames(1);
    // Focus starts again from zero here. Had the 0.25 s before the break been kept, the next two
    // frames would bring it to 0.5 s and the move would start too early.
    next->NotifyFocus();
    RunFrames(2);
    EXPECT_EQ(movement->CurrentNode(), start) << "0.25 s of focus since the break is not enough";
    // A third unbroken frame makes 0.375 s, which is enough; the rest of the 40 frames is room for
    // the move itself.
    ASSERT_TRUE(RunUntil([&] { return movement->CurrentNode() == next; }, 40));
}

TEST_F(MoveToNextNodeTest, EndsWithItsNodesArrivalRun) {
    NavNode* next = MakeNode("Next", {0.0f, 0.0f, 4.0f});
    NavNode* start = MakeNode("Start", {0.0f, 0.0f, 0.0f}, {next});
    AddAction<NavNodes::Actions::MoveToNextNode>(start, "MoveOn");
    StartSession();
    LookAt(180.0f);
    Move(start, MoveMode::Instant);
    RunFrames(1);
    // Cancelled one frame after arrival, while the action is still waiting with nothing in focus.
    start->ArrivalActions()->Cancel();
    // The focus comes only after the cancel, and 20 frames (2.5 s) then give an action that was
    // still running time to act on it.
    next->NotifyFocus();
    RunFrames(20);
    EXPECT_EQ(movement->CurrentNode(), start) << "the cancelled run asks for no move";
}

using LookAtPlayerActionIconActionTest = NodeActionFixture;

// The look counts only strictly inside the angle, and it must last its whole time without a break.
TEST_F(LookAtPlayerActionIconActionTest, ProgressesOnlyWhileTheGazeIsInsideTheAngle) {
    struct Case {
        float degrees;
        bool progresses;
    };
    NavNode* node = MakeNode("Node", {0.0f, 0.0f, 0.0f});
    auto* look = AddAction<NavNodes::Actions::LookAtPlayerActionIconAction>(node, "Look");
    Smeltry::Transform* target = Smeltry::Trellin::Create("Target")->GetTransform();
    // The override lets the test place the target itself, at an exact angle from the view.
    look->overrideLookTarget = target;
    StartSession();
    Smeltry::Transform* view = Core::Cameras::HeadsetCamera::Instance()->GetTransform();
    view->SetRotation(Smeltry::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    // The two angles close in on the limit from both sides. The outside one goes first, while
    // lookTimeElapsed holds nothing from an earlier look.
    for (const Case c : {Case{20.5f, false}, Case{19.5f, true}}) {
        // Turning the forward vector about the vertical axis makes the angle to the target exactly
        // c.degrees; the distance of 5 does not change it.
        const glm::vec3 direction = Smeltry::Quaternion::Euler(0.0f, c.degrees, 0.0f) * view->Forward();
        target->SetPosition(view->Position() + direction * 5.0f);
        // Four frames are 0.5 s, half of the look needed, so a counted look shows progress without
        // having ended.
        const std::shared_ptr<bool> done = Start(*look, node, 4);
        EXPECT_EQ(look->lookTimeElapsed > 0.0f, c.progresses) << c.degrees;
        if (!c.progresses) continue;
        ASSERT_TRUE(RunUntil([&] { return *done; }, 20)) << "a second of looking ends it";
        EXPECT_TRUE(look->playerActionIcon->IsDone());
    }
}

using RecordCheckpointTest = NodeActionFixture;

TEST_F(RecordCheckpointTest, RecordsNothingOnceThePlayerWasKilled) {
    NavNode* node = MakeNode("Node", {0.0f, 0.0f, 0.0f});
    auto* checkpoint = AddAction<NavNodes::Actions::RecordCheckpoint>(node, "Checkpoint");
    StartSession();
    auto* timer = Service<MissionTimerService>();
    timer->StartTimer();
    RunFrames(2);
    // A named context is needed because this kind of action takes it by non-const reference; the
    // awaited ones take theirs by value.
    ActionContext context = ContextOf(node);
    checkpoint->Exec(context);
    EXPECT_EQ(timer->MissionTime().Checkpoints().size(), 1u);
    // One hit is enough to kill the player here, so the second Exec must leave the count at 1.
    Service<PlayerHealthService>()->TakeDamage();
    checkpoint->Exec(context);
    EXPECT_EQ(timer->MissionTime().Checkpoints().size(), 1u);
}

using SetEntryNodeActionTest = NodeActionFixture;

TEST_F(SetEntryNodeActionTest, StoresTheNodeToStartFromAndNothingWithoutOne) {
    NavNode* node = MakeNode("Node", {0.0f, 0.0f, 0.0f});
    node->guid = "node-guid";
    NavNode* other = MakeNode("Other", {0.0f, 0.0f, 4.0f});
    other->guid = "other-guid";
    auto* store = AddAction<NavNodes::Actions::SetEntryNodeAction>(node, "Store");
    StartSession();
    ActionContext context = ContextOf(node);

    store->currentNode = false;
    store->Exec(context);
    EXPECT_EQ(Entry().EntryNode(), "") << "no target, nothing stored";
    store->targetNode = other;
    store->Exec(context);
    EXPECT_EQ(Entry().EntryNode(), "other-guid");
    // targetNode still points at `other`, so this also shows that currentNode takes precedence
    // over it.
    store->currentNode = true;
    store->Exec(context);
    EXPECT_EQ(Entry().EntryNode(), "node-guid");
}

using PaywallActionTest = NodeActionFixture;

// The paid door charges the fee once and saves; without the fee the door cannot be moved to.
TEST_F(PaywallActionTest, ChargesTheFeeOnceAndOnlyWhenThePlayerCanAffordIt) {
    NavNode* free = MakeNode("Free", {-1.0f, 0.0f, 4.0f});
    NavNode* pay = MakeNode("Pay", {1.0f, 0.0f, 4.0f});
    NavNode* practice = MakeNode("Practice", {-1.0f, 0.0f, 8.0f});
    NavNode* boss = MakeNode("Boss", {1.0f, 0.0f, 8.0f});
    // Only the two doors are next nodes of the gate; the practice exit and the boss entrance are
    // known to the paywall alone.
    NavNode* gate = MakeNode("Gate", {0.0f, 0.0f, 0.0f}, {free, pay});
    auto* paywall = AddAction<NavNodes::Actions::PaywallAction>(gate, "Paywall");
    paywall->freeDoorNode = free;
    paywall->payDoorNode = pay;
    paywall->practiceExit = practice;
    paywall->bossRoomEntrance = boss;
    StartSession();
    Save::CurrencyWallet& wallet = Save::SaveGameData::Instance()->Inventory().CurrencyWallet();
    ActionContext context = ContextOf(gate);

    // Adjust adds to the balance, so subtracting the current amount sets it to one less than the
    // fee whatever it was: 99 for a fee of 100.
    wallet.Adjust(paywall->EntryFee() - 1 - wallet.Amount());
    paywall->Exec(context);
    EXPECT_FALSE(pay->CanBeNavigatedViaButtonPress());
    // Arriving at the paid door without the fee must not take what the player has.
    pay->NotifyArrived();
    EXPECT_EQ(wallet.Amount(), paywall->EntryFee() - 1) << "never charged";

    // The balance is now exactly the fee, which must be enough. Exec has to run again, since it
    // judges the wallet at the time of the call.
    wallet.Adjust(1);
    paywall->Exec(context);
    EXPECT_TRUE(pay->CanBeNavigatedViaButtonPress());
    // Drops earlier messages so that the count below covers the arrivals alone.
    log.Clear();
    pay->NotifyArrived();
    pay->NotifyArrived();
    free->NotifyArrived();
    EXPECT_EQ(wallet.Amount(), 0) << "charged once";
    // This fixture never loads a save, so a request to save is refused with this warning, and
    // counting the warnings counts the requests.
    EXPECT_EQ(
        WarningsSaying("Save refused: the save game has not been loaded yet, so writing now would replace "
                       "the player's progress with an empty record."),
        1)
        << "one save asked for";
    // The paid outcome stands even though the free door was arrived at afterwards.
    EXPECT_TRUE(boss->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(practice->GetTrellin()->ActiveSelf());
}

using ReturnToHubActionTest = NodeActionFixture;

TEST_F(ReturnToHubActionTest, DoesNothingOnceTheSessionHasEnded) {
    NavNode* node = MakeNode("Node", {0.0f, 0.0f, 0.0f});
    auto* back = AddAction<NavNodes::Actions::ReturnToHubAction>(node, "Back");
    StartSession();
    ActionContext context = ContextOf(node);
    back->Exec(context);
    // The session ends before a single frame has run since Exec, so the return to the hub is still
    // pending; eight frames (1 s) then give it time to show itself.
    Service<EndSessionService>()->RequestEndSession();
    RunFrames(8);
    EXPECT_FALSE(Core::Loading::SceneLoader::IsChangingScene()) << "no way to the hub is started";
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(EndMissionServiceTest, ScoreIsTheRunInWholeMillisecondsRoundedHalfAwayFromZero) {
    struct Case {
        float seconds;
        std::int64_t score;
    };
    // 83.4567 s is 83456.7 ms and rounds to 83457, and 0.0015 s is 1.5 ms and rounds up to 2. The
    // last case, 3,000,000,000 ms, is beyond a 32-bit integer and shows that the score is kept in
    // 64 bits.
    for (const Case c : {Case{83.4567f, 83457}, Case{0.0f, 0}, Case{2.5f, 2500}, Case{0.0015f, 2},
                         Case{3000000.0f, 3000000000}}) {
        EXPECT_EQ(EndMissionService::ScoreOf(c.seconds), c.score) << c.seconds;
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
