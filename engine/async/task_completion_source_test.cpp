/*
 * Drives hand-completed and started flows frame by frame, checking when the flows awaiting them
 * wake and what they receive. The awaiting coroutines write what they see into a record held by
 * shared_ptr, so the test body can still read it after their frames are gone. Two signs are read
 * together: a resume frame shows that code after the await ran, and a freed count shows that the
 * coroutine frame was destroyed. A finished flow gives both, a dropped one only the second.
 */
#include "engine/async/task_completion_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

struct CompletionRecord {
    std::vector<int> values;
    std::vector<std::string> caught;
    int resumedFrame = -1;
    bool canceled = false;
    int framesFreed = 0;
};

// Lives as a local in a coroutine frame, so its destructor runs whether the flow finishes or is
// destroyed while suspended. That makes a dropped flow countable even though none of its later
// code runs.
struct CompletionFrameSentinel {
    std::shared_ptr<CompletionRecord> record;
    ~CompletionFrameSentinel() { ++record->framesFreed; }
};

// Both parameters are taken by value because the frame outlives the call that made it. One record
// may serve several flows: values and caught then gather an entry from each, while resumedFrame
// keeps the last write.
Task<void> AwaitValue(SharedTask<int> task, std::shared_ptr<CompletionRecord> r) {
    CompletionFrameSentinel sentinel{r};
    try {
        r->values.push_back(co_await task);
    } catch (const OperationCanceledException&) {
        r->canceled = true;
    } catch (const std::exception& e) {
        r->caught.push_back(e.what());
    }
    // Outside the try, so a value, an exception and a cancellation all reach it. It stays at -1
    // only while the flow is suspended or if it was dropped there.
    r->resumedFrame = Time::frameCount();
}

class TaskCompletionSourceTest : public Testing::EngineFixture {};

TEST_F(TaskCompletionSourceTest, OutcomeReachesEveryAwaiterInTheNextUpdatePass) {
    enum class Outcome { Result, Exception, Canceled };
    for (Outcome outcome : {Outcome::Result, Outcome::Exception, Outcome::Canceled}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // A source takes one outcome, so each pass needs a new one.
        TaskCompletionSource<int> source;
        auto r = std::make_shared<CompletionRecord>();
        AwaitValue(source.Task(), r).Forget(flows);
        AwaitValue(source.Task(), r).Forget(flows);
        // Frames pass with no outcome set, which shows that both flows are really waiting before
        // the source completes.
        RunFrames(2);
        ASSERT_EQ(r->resumedFrame, -1);

        switch (outcome) {
            case Outcome::Result:
                source.SetResult(42);
                break;
            case Outcome::Exception:
                source.SetException(InvalidOperationException("The bank failed to load."));
                break;
            case Outcome::Canceled:
                source.SetCanceled();
                break;
        }
        EXPECT_EQ(r->resumedFrame, -1) << "awaiters never run inside the completing call";
        // Read before the frame runs, because the counter moves on with it: if it shows 10 here,
        // both flows must resume in frame 11.
        const int frame = Time::frameCount() + 1;
        RunFrames(1);

        EXPECT_EQ(r->resumedFrame, frame);
        EXPECT_EQ(r->framesFreed, 2);
        switch (outcome) {
            case Outcome::Result:
                // Two equal entries show that the first awaiter got a copy and did not move the
                // result away from the second.
                EXPECT_EQ(r->values, (std::vector<int>{42, 42}));
                break;
            case Outcome::Exception:
                EXPECT_EQ(r->caught,
                          (std::vector<std::string>{"The bank failed to load.", "The bank failed to load."}));
                break;
            case Outcome::Canceled:
                EXPECT_TRUE(r->canceled);
                break;
        }
        // A completed source continues a late awaiter at once, and accepts no second outcome.
        if (outcome == Outcome::Result) {
            // No frame is run after this call: the flow finishes inside Forget, adding a third 42
            // to the two already there.
            AwaitValue(source.Task(), r).Forget(flows);
            EXPECT_EQ(r->values.size(), 3u);
        }
        // The Try form reports the refusal as false, while the Set forms turn the same refusal
        // into an exception.
        EXPECT_FALSE(source.TrySetResult(1));
        EXPECT_THROW(source.SetResult(1), InvalidOperationException);
        EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    }
}

// Has no try block: an exception out of the await would end the flow before the record is written,
// leaving canceled false.
Task<void> AwaitSuppressed(SharedTask<int> task, std::shared_ptr<CompletionRecord> r) {
    CancelableResult<int> got = co_await task.SuppressCancellationThrow();
    r->canceled = got.isCanceled;
    if (got.result) r->values.push_back(*got.result);
}

TEST_F(TaskCompletionSourceTest, SuppressedAwaitOfACanceledSourceReturnsTheFlag) {
    TaskCompletionSource<int> source;
    auto r = std::make_shared<CompletionRecord>();
    AwaitSuppressed(source.Task(), r).Forget(flows);
    source.SetCanceled();
    RunFrames(1);
    EXPECT_TRUE(r->canceled);
    EXPECT_TRUE(r->values.empty());
}

TEST_F(TaskCompletionSourceTest, AbandonedSourceDropsItsAwaitersAndFreesTheirFrames) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "source destroyed" : "source abandoned");
        // Held by pointer so that one of the two passes can destroy the source in the middle of
        // the test.
        auto source = std::make_unique<TaskCompletionSource<int>>();
        auto r = std::make_shared<CompletionRecord>();
        AwaitValue(source->Task(), r).Forget(flows);
        RunFrames(2);
        // Proves the flow is parked on the source first; without this, the zero counts below could
        // also come from a flow that never waited.
        ASSERT_EQ(Scheduler::WaitCount(), 1u);

        if (destroy) {
            source.reset();
        } else {
            source->Abandon();
        }
        RunFrames(1);

        EXPECT_EQ(r->framesFreed, 1) << "dropped, not polled forever";
        EXPECT_EQ(r->resumedFrame, -1) << "never resumed";
        EXPECT_EQ(Scheduler::FlowCount(), 0u);
        EXPECT_EQ(Scheduler::WaitCount(), 0u);
        // The pointer is null in the pass that destroyed the source, so only the abandoned one can
        // still be asked.
        if (source) {
            EXPECT_FALSE(source->TrySetResult(1)) << "an abandoned source stays abandoned";
        }
    }
    EXPECT_TRUE(log.Entries().empty());
}

// A started flow that later flows await: the save file loading at boot.
class SharedTaskTest : public Testing::EngineFixture {};

Task<int> Load(int value, int frames, bool fail) {
    co_await DelayFrames(frames);
    if (fail) throw IOException("The save file is unreadable.");
    co_return value;
}

TEST_F(SharedTaskTest, StartedFlowIsAwaitedByManyAndPolledMeanwhile) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "faulted" : "succeeded");
        // The wait is 3 frames. The second awaiter joins after 2, while the load is still pending,
        // and two more frames bring the total to 4, past the end of the wait.
        SharedTask<int> load = Load(9, 3, fail).Start(flows);
        auto r = std::make_shared<CompletionRecord>();
        AwaitValue(load, r).Forget(flows);
        RunFrames(2);
        AwaitValue(load, r).Forget(flows);
        EXPECT_FALSE(load.IsCompleted());
        RunFrames(2);

        EXPECT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.IsFaulted(), fail);
        if (fail) {
            EXPECT_EQ(r->caught, (std::vector<std::string>{"The save file is unreadable.",
                                                           "The save file is unreadable."}));
        } else {
            EXPECT_EQ(r->values, (std::vector<int>{9, 9}));
        }
        // The started flow catches its own exception and stores it in the shared state, so nothing
        // escapes to be logged, and AwaitValue catches the rethrown copy.
        EXPECT_TRUE(log.Errors().empty()) << "the awaiters observe the failure; nothing is logged";
    }
}

// Serves only as an owner the test can destroy while the awaiting flow, filed under the fixture's
// own owner, remains.
class Loader : public Cogwork {};

TEST_F(SharedTaskTest, FlowDroppedWithItsOwnerDropsItsAwaiters) {
    Trellin* t = Trellin::Create("loader");
    Loader* owner = t->AddComponent<Loader>();
    // A wait of 100 frames cannot end within the 5 this test runs, so the load can only stop by
    // being dropped.
    SharedTask<int> load = Load(9, 100, false).Start(owner);
    auto r = std::make_shared<CompletionRecord>();
    AwaitValue(load, r).Forget(flows);
    RunFrames(2);
    // The load and its awaiter. The Load coroutine is a child inside the started flow's frame and
    // does not count separately.
    ASSERT_EQ(Scheduler::FlowCount(), 2u);

    // Destroying the object takes its component along, and with it the flow filed under that
    // component. Destroying that frame runs the guard that abandons the shared state, and the
    // awaiter is dropped in turn when the scheduler next looks at it.
    Object::Destroy(t);
    RunFrames(3);

    EXPECT_FALSE(load.IsCompleted()) << "it will never complete";
    EXPECT_EQ(r->framesFreed, 1);
    EXPECT_EQ(r->resumedFrame, -1);
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
    EXPECT_EQ(Scheduler::WaitCount(), 0u);
}

}  // namespace
}  // namespace Smeltry
