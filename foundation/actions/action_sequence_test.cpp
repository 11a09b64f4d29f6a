/*
 * Runs action collections inside a test engine and checks the order of their steps, how a run
 * waits, is cancelled, fails or is destroyed, and how context data is shared. Small step classes
 * write their object's name to a journal that points at the fixture's notes, so a test can compare
 * one list of strings. Start wraps a run in a Drive flow that raises a flag once the run's task is
 * over. The test then advances frames until that flag is up or a fixed number has passed. The last
 * test works on ActionContext alone, without a collection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/async.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/actions/abstract_action_collection.h"

namespace Tarsk::Utils::AsyncActions {
namespace {

using Smeltry::Task;
using Smeltry::Trellin;

// Points at the current test's notes from SetUp to TearDown and is null otherwise. The step
// classes hold no reference to the fixture, so this is how they reach it.
std::vector<std::string>* journal = nullptr;

// Dereferences the journal without a check, so a step may run only while the fixture is set up.
void Note(const std::string& what) {
    journal->push_back(what);
}

class NoteAction : public Smeltry::Cogwork, public IAction {
  public:
    void Exec(ActionContext&) override { Note(Name()); }
};

// Notes its start, waits some frames, notes its end.
class WaitAction : public Smeltry::Cogwork, public IAsyncAction {
  public:
    int frames = 2;
    // The count is copied into the flow's frame when the step starts, so changing `frames` later
    // affects only later runs.
    Task<> Exec(ActionContext) override { return Wait(frames); }

  private:
    Task<> Wait(int count) {
        Note(Name() + " start");
        co_await Smeltry::DelayFrames(count);
        Note(Name() + " end");
    }
};

// Throws straight out of Exec, before the caller has anything to await.
class ThrowingAction : public Smeltry::Cogwork, public IAction {
  public:
    void Exec(ActionContext&) override { throw Smeltry::InvalidOperationException("jammed"); }
};

// Hands back a task first and throws a frame later, so the failure reaches the caller through the
// await and not through the call.
class ThrowingAsyncAction : public Smeltry::Cogwork, public IAsyncAction {
  public:
    Task<> Exec(ActionContext) override { return Fail(); }

  private:
    Task<> Fail() {
        co_await Smeltry::NextFrame();
        throw Smeltry::InvalidOperationException("stalled");
    }
};

// Takes the task by value so that it lives in this flow's frame. The flag is raised only when the
// await returns normally, so a true flag also shows that no exception came out of the run. The
// flag must outlive the flow.
Task<> Drive(Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

class ActionCollectionTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal = &notes;
    }
    void TearDown() override {
        // The journal is cleared after the base teardown, so a step that still ran during it would
        // find a valid list.
        EngineFixture::TearDown();
        journal = nullptr;
    }

    template <class C>
    C* MakeCollection() {
        return Trellin::Create("collection")->AddComponent<C>();
    }
    template <class S>
    S* AddStep(Smeltry::Cogwork* collection, const std::string& name) {
        // Each step sits on its own child object. The name becomes its journal text, and creation
        // order is the order in which the tests expect the steps to start.
        return Trellin::Create(name, collection->GetTransform())->AddComponent<S>();
    }
    // Starts a run and drives it from a flow, as a node would.
    void Start(AbstractActionCollection* c, ActionContext context = ActionContext()) {
        Drive(c->Exec(std::move(context)), &finished).Forget(flows);
    }

    std::vector<std::string> notes;
    // Shared by all runs made with Start. A test that starts another one resets it first, and
    // overlapping runs need a flag of their own.
    bool finished = false;
};

using Notes = std::vector<std::string>;

TEST_F(ActionCollectionTest, SequenceRunsStepsInOrderAndPassesOverChildrenWithoutOne) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<NoteAction>(sequence, "a");
    AddStep<WaitAction>(sequence, "b");
    Trellin::Create("no step", sequence->GetTransform());
    AddStep<NoteAction>(sequence, "inactive")->GetTrellin()->SetActive(false);
    AddStep<NoteAction>(sequence, "c");
    // Drops whatever the setup logged, so the checks for errors and warnings below cover the run
    // alone.
    log.Clear();
    Start(sequence);
    // Both notes are there before any frame has passed: "a" completes within the call, and "b"
    // goes as far as its delay.
    EXPECT_EQ(notes, (Notes{"a", "b start"}));
    EXPECT_TRUE(sequence->IsRunning());
    ASSERT_TRUE(RunUntil([&] { return finished; }, 10));
    EXPECT_EQ(notes, (Notes{"a", "b start", "b end", "c"}));
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_FALSE(sequence->IsCancelled());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ActionCollectionTest, SequenceWaitsForItsContinueConditionBeforeEachStep) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<NoteAction>(sequence, "a");
    AddStep<NoteAction>(sequence, "b");
    // The lambda copies the shared pointer, so every copy of the context reads the same bool that
    // the test flips later.
    auto go = std::make_shared<bool>(false);
    Start(sequence, ActionContext([go] { return *go; }));
    RunFrames(3);
    EXPECT_TRUE(notes.empty()) << "nothing runs before the condition holds";
    *go = true;
    // One frame is enough for both steps, since neither of them waits once the condition holds.
    RunFrames(1);
    EXPECT_EQ(notes, (Notes{"a", "b"}));
    RunUntil([&] { return finished; }, 5);
    EXPECT_TRUE(finished);
}

TEST_F(ActionCollectionTest, CancellingWhileAStepIsAwaitedEndsTheRunThere) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<WaitAction>(sequence, "slow")->frames = 5;
    AddStep<NoteAction>(sequence, "after");
    Start(sequence);
    RunFrames(1);
    sequence->Cancel();
    // The await ends at once, and with it the run: cancelled and complete right after the call.
    EXPECT_TRUE(sequence->IsCancelled());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_TRUE(sequence->IsComplete());
    RunFrames(1);
    EXPECT_TRUE(finished) << "the flow awaiting the run goes on at the very next update pass";
    EXPECT_TRUE(sequence->IsCancelled());
    EXPECT_TRUE(sequence->IsComplete());
    // With the two frames above this makes ten, well past the five-frame delay, so "slow end" has
    // had time to appear and "after" would have shown up too.
    RunFrames(8);
    // The step itself was not told and finished in the background; the next step never ran.
    EXPECT_EQ(notes, (Notes{"slow start", "slow end"}));
}

TEST_F(ActionCollectionTest, ARunCancelledWhileWaitingToContinueLeavesTheNewRunAlone) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<NoteAction>(sequence, "a");
    AddStep<NoteAction>(sequence, "b");
    auto go = std::make_shared<bool>(false);
    ActionContext context([go] { return *go; });
    Start(sequence, context);
    RunFrames(2);
    sequence->Cancel();
    // The first run's flow still owns `finished`, so the second run reports to its own flag.
    bool secondFinished = false;
    Drive(sequence->Exec(context), &secondFinished).Forget(flows);
    EXPECT_TRUE(sequence->IsRunning());
    *go = true;
    ASSERT_TRUE(RunUntil([&] { return secondFinished; }, 5));
    // Both runs wait on the same condition. Had the cancelled one woken when it turned true, "a"
    // and "b" would appear twice.
    EXPECT_EQ(notes, (Notes{"a", "b"})) << "only the new run's steps run";
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_FALSE(sequence->IsCancelled());
}

TEST_F(ActionCollectionTest, MisuseIsReportedAndChangesNothing) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<WaitAction>(sequence, "slow");
    sequence->Cancel();
    EXPECT_EQ(log.Warnings(), (Notes{"Cancel() called on ActionSequence that wasn't running"}));
    Start(sequence);
    bool second = false;
    // The refused Exec still returns a task that can be awaited, so the caller needs no special
    // case and this flow ends within the call.
    Drive(sequence->Exec(ActionContext()), &second).Forget(flows);
    EXPECT_EQ(log.Errors(), (Notes{"Cannot Execute this ActionSequence, it's already running"}));
    EXPECT_TRUE(second) << "the refused run's task is already complete";
    ASSERT_TRUE(RunUntil([&] { return finished; }, 10));
    // One start and one end show that the refused call neither restarted nor stopped the run in
    // progress.
    EXPECT_EQ(notes, (Notes{"slow start", "slow end"}));
}

TEST_F(ActionCollectionTest, FailingStepsAreLoggedTwiceAndTheSequenceGoesOn) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<ThrowingAction>(sequence, "jam");
    AddStep<ThrowingAsyncAction>(sequence, "stall");
    AddStep<NoteAction>(sequence, "after");
    Start(sequence);
    ASSERT_TRUE(RunUntil([&] { return finished; }, 10));
    EXPECT_EQ(notes, (Notes{"after"}));
    const Notes errors = log.Errors();
    // Two failing steps with two entries each give four. The first of a pair names the step, its
    // type and the message; the second carries the exception itself.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Exception occurred running jam (ThrowingAction) jammed");
    EXPECT_NE(errors[1].find("InvalidOperationException: jammed"), std::string::npos);
    EXPECT_EQ(errors[2], "Exception occurred running stall (ThrowingAsyncAction) stalled");
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(ActionCollectionTest, DestroyingTheCollectionMidRunEndsItsTaskQuietly) {
    auto* sequence = MakeCollection<ActionSequence>();
    AddStep<WaitAction>(sequence, "slow")->frames = 3;
    AddStep<NoteAction>(sequence, "after");
    Start(sequence);
    RunFrames(1);
    Smeltry::Object::Destroy(sequence->GetTrellin());
    // The flag shows that the awaiting flow is released without an exception, although the
    // collection is gone.
    ASSERT_TRUE(RunUntil([&] { return finished; }, 5));
    RunFrames(5);
    // The extra frames outlast the three-frame delay. Unlike after Cancel, "slow end" is missing
    // as well, because the step's object went with its parent.
    EXPECT_EQ(notes, (Notes{"slow start"}));
}

TEST_F(ActionCollectionTest, ParallelRunsEveryStepOnceAndEndsWithTheLast) {
    auto* parallel = MakeCollection<ParallelActions>();
    AddStep<NoteAction>(parallel, "a");
    AddStep<NoteAction>(parallel, "b");
    Start(parallel);
    EXPECT_TRUE(finished) << "synchronous steps only: done in the same frame";
    EXPECT_EQ(notes, (Notes{"a", "b"}));
    EXPECT_TRUE(parallel->IsComplete());

    // Delays of three frames and one make the steps end in the opposite order to their start,
    // which tells a parallel run from a sequential one.
    auto* mixed = MakeCollection<ParallelActions>();
    AddStep<WaitAction>(mixed, "slow")->frames = 3;
    AddStep<WaitAction>(mixed, "quick")->frames = 1;
    AddStep<NoteAction>(mixed, "now");
    notes.clear();
    finished = false;
    Start(mixed, ActionContext([] { return false; }));  // the condition is not consulted
    EXPECT_EQ(notes, (Notes{"slow start", "quick start", "now"}));
    ASSERT_TRUE(RunUntil([&] { return finished; }, 10));
    EXPECT_EQ(notes, (Notes{"slow start", "quick start", "now", "quick end", "slow end"}));
}

// A base and a derived type, so that one object can be stored under two static types.
class Node : public Smeltry::Cogwork {};
class ElevatorNode : public Node {};

TEST_F(ActionCollectionTest, ContextDataIsKeyedByStaticTypeAndSharedWithChildren) {
    ActionContext parent;
    // Made before any data is added, so the lookups below succeed only if the table is shared and
    // not copied.
    ActionContext child(&parent);
    auto* node = Trellin::Create("node")->AddComponent<ElevatorNode>();
    parent.AddContextualData<ElevatorNode>(node);
    // The explicit type argument matters: without it T would be deduced as ElevatorNode. The Node
    // table now holds only "exit", so a lookup of Node with the empty key fails.
    parent.AddContextualData<Node>("exit", node);

    Node* asNode = nullptr;
    EXPECT_FALSE(child.TryGetContextualData<Node>(asNode)) << "stored under the derived type only";
    EXPECT_TRUE(child.TryGetContextualData<Node>("exit", asNode));
    EXPECT_EQ(asNode, node);
    ElevatorNode* elevator = nullptr;
    EXPECT_TRUE(child.TryGetContextualData<ElevatorNode>(elevator)) << "added after the child was made";
    EXPECT_EQ(elevator, node);

    child.AddContextualData<std::string>(std::shared_ptr<std::string>());
    // A non-null marker that is never dereferenced. Reading null afterwards proves that the lookup
    // overwrote it.
    std::string* text = reinterpret_cast<std::string*>(1);
    EXPECT_TRUE(parent.TryGetContextualData<std::string>(text)) << "a stored null is found";
    EXPECT_EQ(text, nullptr);

    log.Clear();
    // Both repeats are refused. The empty key takes the message with the hint about unique keys,
    // the named one the message that quotes its key.
    parent.AddContextualData<ElevatorNode>(node);
    parent.AddContextualData<Node>("exit", node);
    const Notes errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(
        errors[0].find("is already registered as contextual data on this ActionContext. If you need multiple "
                       "instances of"),
        std::string::npos);
    EXPECT_NE(errors[1].find("Data with the key exit and type"), std::string::npos);

    // Destroyed at once, so no frame has to pass. The entry stays in the table, hence the lookup
    // still succeeds, but its Ref now reads null.
    Smeltry::Object::DestroyImmediate(node->GetTrellin());
    EXPECT_TRUE(child.TryGetContextualData<ElevatorNode>(elevator));
    EXPECT_EQ(elevator, nullptr) << "a destroyed object reads null";
}

}  // namespace
}  // namespace Tarsk::Utils::AsyncActions
