/*
 * Runs small coroutines under the engine fixture, steps whole frames, and checks when the
 * scheduler resumed them, dropped them or refused to start them. Each test makes a Record, hands
 * shared copies to its coroutines or components, and reads it back with the scheduler's flow and
 * wait counts once the frames have run. A line after a co_await raises `resumed`, and a sentinel
 * local raises `framesFreed`, so a resumed flow can be told from one whose frame was destroyed
 * while it waited. The last test counts heap allocations instead.
 */
#include "engine/async/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/async/when_all.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class SchedulerTest : public Testing::EngineFixture {};

// Held by shared_ptr because the coroutine frames and components that write to it are destroyed
// before the test reads the totals.
struct Record {
    std::vector<std::string> events;
    int resumed = 0;
    int framesFreed = 0;
};

// Lives in a flow's frame and counts when the frame is freed.
struct FrameSentinel {
    std::shared_ptr<Record> record;
    // Built in place as a local of the coroutine body, so it counts one for each frame whose body
    // got past its declaration. A frame destroyed before its first resume adds nothing.
    ~FrameSentinel() { ++record->framesFreed; }
};

// Stamps the event with the frame current at the call, so an Update in the first frame reads
// "Update@1" and a resumption one frame late shows up as a different string.
std::string At(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::frameCount());
}

class PhaseRecorder : public Cogwork {
  public:
    // Null until the test sets it, which has to happen before the first frame runs because the
    // callbacks use it unchecked.
    std::shared_ptr<Record> record;

  protected:
    void FixedUpdate() override { record->events.push_back(At("FixedUpdate")); }
    void Update() override { record->events.push_back(At("Update")); }
    void LateUpdate() override { record->events.push_back(At("LateUpdate")); }
};

// The record is taken by value, so the frame holds its own share across suspensions. Each pass of
// the loop registers a new wait from inside the phase that resumed the last one.
Task<void> RecordAfter(int kind, int times, std::shared_ptr<Record> record) {
    for (int i = 0; i < times; ++i) {
        switch (kind) {
            case 0:
                co_await NextFrame();
                record->events.push_back(At("update pass"));
                break;
            case 1:
                co_await WaitForEndOfFrame();
                record->events.push_back(At("end of frame"));
                break;
            default:
                co_await WaitForFixedUpdate();
                record->events.push_back(At("after fixed step"));
                break;
        }
    }
}

TEST_F(SchedulerTest, ContinuationsRunInTheirPhaseOfTheFrame) {
    Time::SetFixedDeltaTime(Application::Settings().frameDelta);  // one fixed step a frame
    auto record = std::make_shared<Record>();
    Trellin::Create("recorder")->AddComponent<PhaseRecorder>()->record = record;
    // Forget runs each flow to its first suspension, so all three waits are registered before
    // frame 1 starts.
    for (int kind : {0, 1, 2}) RecordAfter(kind, 2, record).Forget(flows);

    RunFrames(2);

    // A wait registered while its phase runs waits for that phase's next run: the second end of
    // frame and the second fixed step come a frame later, not at once.
    const std::vector<std::string> oneFrame = {"FixedUpdate", "after fixed step", "Update",
                                               "update pass", "LateUpdate",       "end of frame"};
    std::vector<std::string> expected;
    for (int frame : {1, 2}) {
        for (const auto& e : oneFrame) expected.push_back(e + "@" + std::to_string(frame));
    }
    EXPECT_EQ(record->events, expected);
    // Each flow waits twice and two frames were run, so the second resumption also ends it and
    // takes it off the scheduler's files.
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
}

// A patrol walks by member coroutine: resuming it after the patrol is freed would write into freed
// memory, which AddressSanitizer reports.
class Patrol : public Cogwork {
  public:
    enum class Wait { Frames, Source, WhenAll };

    // Calls itself until depth is 0 and waits only at the bottom, so depth 3 makes four nested
    // frames, each with a sentinel. The children belong to the root's flow and are not filed
    // separately.
    Task<void> Walk(int depth, Wait wait, std::shared_ptr<Record> record,
                    std::shared_ptr<TaskCompletionSource<void>> gate = nullptr) {
        FrameSentinel sentinel{record};
        if (depth > 0) {
            co_await Walk(depth - 1, wait, record, gate);
        } else if (wait == Wait::Frames) {
            co_await DelayFrames(4);
        } else if (wait == Wait::Source) {
            co_await gate->Task();
        } else {
            co_await WhenAll(Leg(4, record), Leg(6, record));
        }
        // Writes through `this`, which is what turns a resumption after the patrol's death into a
        // detectable memory error.
        ++steps_;
        ++record->resumed;
    }

  private:
    // Static, so a leg never touches the patrol; its sentinel adds one more frame to the count.
    static Task<void> Leg(int frames, std::shared_ptr<Record> record) {
        FrameSentinel sentinel{record};
        co_await DelayFrames(frames);
    }

    int steps_ = 0;
};

TEST_F(SchedulerTest, FlowWhoseOwnerIsDestroyedIsDroppedAndNeverResumes) {
    struct Case {
        const char* name;
        int depth;
        Patrol::Wait wait;
        int frames;  // frames a chain holds
    };
    // The last number is depth + 1 frames of Walk, plus the two legs for WhenAll: depth 2 gives 3,
    // and depth 1 with WhenAll gives 2 + 2 = 4.
    const Case cases[] = {
        {"direct wait", 0, Patrol::Wait::Frames, 1},
        {"nested child chain", 3, Patrol::Wait::Frames, 4},
        {"awaiting a completion source", 2, Patrol::Wait::Source, 3},
        {"awaiting WhenAll", 1, Patrol::Wait::WhenAll, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<Record>();
        Trellin* guard = Trellin::Create("guard");
        Patrol* patrol = guard->AddComponent<Patrol>();
        auto gate = std::make_shared<TaskCompletionSource<void>>();
        patrol->Walk(c.depth, c.wait, record, gate).Forget(patrol);
        RunFrames(2);
        ASSERT_EQ(Scheduler::FlowCount(patrol), 1u);
        ASSERT_GT(Scheduler::WaitCount(), 0u);
        ASSERT_EQ(record->framesFreed, 0);

        // Destroyed at the end of frame 3; every wait would be over in frame 4's update pass.
        Object::Destroy(guard);
        RunFrames(1);
        // Makes the source's wait ready with its owner already destroyed. The owner check comes
        // before the poll, so the result must not wake the chain.
        gate->SetResult();
        // Makes six frames in all, 2 + 1 + 3, enough for the six-frame leg to have run out as
        // well.
        RunFrames(3);

        EXPECT_EQ(record->resumed, 0);
        EXPECT_EQ(record->framesFreed, c.frames) << "the whole chain is freed with the drop";
        EXPECT_EQ(Scheduler::FlowCount(), 0u);
        EXPECT_EQ(Scheduler::WaitCount(), 0u);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SchedulerTest, FlowOwnedByAnObjectAlreadyGoneNeverStarts) {
    auto record = std::make_shared<Record>();
    Trellin* guard = Trellin::Create("guard");
    Patrol* patrol = guard->AddComponent<Patrol>();
    // Taken while the patrol is alive, so that Forget gets a handle to a destroyed object and not
    // a dangling raw pointer.
    const Ref<Patrol> owner(patrol);
    // Calling Walk only creates the frame: a task suspends before its body, and nothing runs until
    // it is started or awaited.
    Task<void> walk = patrol->Walk(0, Patrol::Wait::Frames, record);
    Object::DestroyImmediate(guard);

    walk.Forget(owner);
    RunFrames(6);

    EXPECT_EQ(record->resumed, 0);
    EXPECT_EQ(record->framesFreed, 0) << "the body never ran, so its locals were never made";
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
}

Task<void> WaitForever(CancellationToken token, std::shared_ptr<Record> record) {
    FrameSentinel sentinel{record};
    co_await WaitUntil([] { return false; }, token);
    // Not reached in these tests: the predicate stays false, a cancelled wait throws out of the
    // co_await, and a drop destroys the frame where it stands.
    ++record->resumed;
}

// Every flow belongs to something: leaving the owner out does not compile, and a null one is
// refused. Only a flow said to need none, and why, runs without one.
template <class T>
concept ForgettableWithoutOwner = requires(T task) {
    // An invalid call makes the concept false instead of stopping the build, because it depends on
    // the template parameter.
    task.Forget();
};
template <class T>
concept ForgettableUnderNull = requires(T task) {
    task.Forget(nullptr);
};
template <class T>
concept StartableWithoutOwner = requires(T task) {
    task.Start();
};
static_assert(!ForgettableWithoutOwner<Task<void>>);
static_assert(!ForgettableUnderNull<Task<void>>);
static_assert(!StartableWithoutOwner<Task<int>>);

TEST_F(SchedulerTest, AFlowWithoutAnOwnerIsRefusedUnlessItSaysWhyItNeedsNone) {
    // A typed null pointer, unlike a literal nullptr, compiles as an owner, so its refusal has to
    // happen at run time.
    const Object* noObject = nullptr;
    struct Case {
        const char* name;
        std::function<void(Task<void>)> start;
        bool refused;
    };
    // The accepted case must stay last: its flow is still running when its pass ends, and a
    // refused case after it would count one flow where it expects none.
    const Case cases[] = {
        {"a null object", [noObject](Task<void> t) { t.Forget(noObject); }, true},
        {"a handle never set", [](Task<void> t) { t.Forget(Ref<Trellin>()); }, true},
        {"a null object, shared", [noObject](Task<void> t) { (void)t.Start(noObject); }, true},
        {"nobody's, with its reason", [](Task<void> t) { t.ForgetUnowned("lives as long as the test"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<Record>();
        std::string refusal;
        try {
            c.start(WaitForever({}, record));
        } catch (const ArgumentNullException& e) {
            refusal = e.ParamName();
        }
        EXPECT_EQ(refusal, c.refused ? "owner" : "");
        EXPECT_EQ(Scheduler::FlowCount(), c.refused ? 0u : 1u);
        EXPECT_EQ(record->framesFreed, 0) << (c.refused ? "never ran" : "still running");
    }
}

class Spawner : public Cogwork {
  public:
    std::shared_ptr<Record> record;

  protected:
    // Teardown starting a flow: the scheduler must still drop it.
    void OnDestroy() override {
        // The coroutine gets its own share of the record, since the component holding the other
        // one is being destroyed.
        WaitForever({}, record).ForgetUnowned("started by teardown, so only the shutdown can end it");
    }
};

TEST_F(SchedulerTest, ShutdownDropsEveryFlow) {
    auto record = std::make_shared<Record>();
    Trellin* holder = Trellin::Create("holder");
    holder->AddComponent<Spawner>()->record = record;
    WaitForever({}, record).Forget(flows);
    WaitForever({}, record).Forget(holder);
    RunFrames(2);
    ASSERT_EQ(Scheduler::FlowCount(), 2u);

    // The two running flows are dropped on quitting, while their owners live. Scene teardown then
    // calls OnDestroy, whose new flow falls to a later drop.
    Application::Shutdown();

    EXPECT_EQ(record->framesFreed, 3) << "two running flows and the one OnDestroy started";
    EXPECT_EQ(record->resumed, 0);
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
    EXPECT_EQ(Scheduler::WaitCount(), 0u);
}

class Door : public Cogwork {};

TEST_F(SchedulerTest, DestroyCancellationTokenEndsFlowsBoundToTheComponent) {
    auto record = std::make_shared<Record>();
    Trellin* t = Trellin::Create("door");
    Door* door = t->AddComponent<Door>();
    // Kept as a separate token so it can still be queried after the door is gone.
    const CancellationToken token = door->DestroyCancellationToken();
    // Not filed under the door: only the token ties this flow to it.
    WaitForever(token, record).Forget(flows);
    RunFrames(2);
    ASSERT_EQ(Scheduler::FlowCount(), 1u);
    EXPECT_FALSE(token.IsCancellationRequested());

    Object::Destroy(t);
    RunFrames(2);

    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(record->resumed, 0) << "the cancelled wait throws";
    // The exception unwinds the body, which destroys the sentinel; destroying the finished frame
    // afterwards does not count it again.
    EXPECT_EQ(record->framesFreed, 1);
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
    EXPECT_TRUE(log.Errors().empty()) << "cancellation ends a forgotten flow quietly";
}

// Ends inside Forget itself, so its record, file and frame are already given back when Forget
// returns.
Task<void> FinishAtOnce(int& ran) {
    ++ran;
    co_return;
}

Task<void> FinishNextFrame(int& ran) {
    co_await NextFrame();
    ++ran;
}

Task<void> AwaitChildNextFrame(int& ran) {
    co_await FinishNextFrame(ran);
}

// A flow started again, once one like it has come and gone, allocates nothing: the scheduler takes
// its record and its owner's file from what the last one left, and its coroutine's frames (an
// awaited child's too) come back from the frames of the last, whether it ended by itself or was
// dropped with its owner.
TEST_F(SchedulerTest, AFlowStartedAgainAllocatesNothing) {
    enum class End { AtOnce, NextFrame, Child, OwnerDestroyed };
    const std::pair<const char*, End> cases[] = {
        {"finishing at once", End::AtOnce},
        {"finishing a frame later", End::NextFrame},
        {"awaiting a child", End::Child},
        {"dropped with its owner", End::OwnerDestroyed},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        int ran = 0;
        std::size_t allocations = 0;
        // The first round fills the spares and the second reuses them. `allocations` is
        // overwritten each time, so only the second round's count is checked.
        for (int round = 0; round < 2; ++round) {
            // A new owner each round has a new instance id, so the second round must put a spare
            // file under a different key.
            auto* owner = Trellin::Create("owner")->AddComponent<Cogwork>();
            RunFrames(1);
            // Created after the owner's first frame, so only the cost of starting the flow is
            // counted, not that of making the owner.
            Testing::AllocationCounter counter;
            if (end == End::AtOnce) {
                FinishAtOnce(ran).Forget(owner);
            } else if (end == End::Child) {
                AwaitChildNextFrame(ran).Forget(owner);
            } else {
                FinishNextFrame(ran).Forget(owner);
            }
            allocations = counter.Allocations();
            if (end == End::OwnerDestroyed) Object::DestroyImmediate(owner->GetTrellin());
            // Lets the waiting flow finish, or be dropped by the owner sweep that precedes the
            // polls, so its storage is back before the next round.
            RunFrames(1);
        }
        EXPECT_EQ(allocations, 0u);
        // `ran` adds up over both rounds: one per finished flow gives 2, while dropped flows never
        // reach the increment.
        EXPECT_EQ(ran, end == End::OwnerDestroyed ? 0 : 2);
    }
}

}  // namespace
}  // namespace Smeltry
