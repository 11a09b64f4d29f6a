#include "engine/async/callback_flag.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/object/time.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class CallbackFlagTest : public Testing::EngineFixture {};

// The frame the wait ended in, or nothing.
Task<void> AwaitFlag(CallbackFlag flag, std::shared_ptr<bool> orElse,
                     std::shared_ptr<std::optional<int>> endedAt) {
    const auto giveUp = [orElse] { return *orElse; };
    co_await flag.WaitOr(giveUp);
    *endedAt = Time::frameCount();
}

TEST_F(CallbackFlagTest, AWaitEndsWhenTheCallbackRaisesTheFlagOrWaitingBecomesPointless) {
    struct Case {
        const char* name;
        bool raiseFirst;  // the callback came before the flow waited
        std::function<void(Action&, bool&)> atFrameTwo;
        std::optional<int> endedAt;  // frames after the start
    };
    const Case cases[] = {
        {"raised before the wait", true, [](Action&, bool&) {}, 0},
        {"raised later", false, [](Action& raise, bool&) { raise(); }, 2},
        {"given up on", false, [](Action&, bool& orElse) { orElse = true; }, 2},
        {"never raised", false, [](Action&, bool&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackFlag flag;
        Action raise = flag.Raiser();
        if (c.raiseFirst) raise();
        auto orElse = std::make_shared<bool>(false);
        auto endedAt = std::make_shared<std::optional<int>>();
        const int start = Time::frameCount();
        AwaitFlag(flag, orElse, endedAt).Forget(flows);
        RunFrames(1);
        c.atFrameTwo(raise, *orElse);
        RunFrames(3);
        const std::optional<int> relative = *endedAt ? std::optional<int>(**endedAt - start) : std::nullopt;
        EXPECT_EQ(relative, c.endedAt);
        flows.Renew();
    }
}

// Raised a frame after it is handed out, as a sound's end or a tween's completion would be.
Task<void> AwaitRaisedNextFrame(int* ended) {
    CallbackFlag flag;
    Action raise = flag.Raiser();
    Action copy = raise;
    co_await NextFrame();
    copy();
    co_await flag.Wait();
    ++*ended;
}

// A flag made for every callback a flow waits on: once one like it has come and gone, making the
// flag, handing out and copying its raiser and waiting on it allocate nothing.
TEST_F(CallbackFlagTest, AFlagMadeAgainAllocatesNothing) {
    int ended = 0;
    for (int i = 0; i < 2; ++i) {
        AwaitRaisedNextFrame(&ended).Forget(flows);
        RunFrames(2);
    }
    Testing::AllocationCounter counter;
    for (int i = 0; i < 4; ++i) {
        AwaitRaisedNextFrame(&ended).Forget(flows);
        RunFrames(2);
    }
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(ended, 6);
}

TEST_F(CallbackFlagTest, ALateCallbackOutlivesTheDroppedFlowAndAFlagWithoutRaisersIsAbandoned) {
    std::optional<CallbackFlag> flag(std::in_place);
    Action late = flag->Raiser();
    auto endedAt = std::make_shared<std::optional<int>>();
    AwaitFlag(*flag, std::make_shared<bool>(false), endedAt).Forget(flows);
    RunFrames(1);
    const CallbackFlag watcher = *flag;
    flag.reset();
    flows.Renew();
    RunFrames(1);
    EXPECT_EQ(Scheduler::FlowCount(), 0u);
    EXPECT_FALSE(watcher.IsAbandoned()) << "a raiser is still out there";
    late();  // the flag lives with the callback
    EXPECT_TRUE(watcher.IsRaised());
    EXPECT_FALSE(*endedAt);

    const CallbackFlag unanswered;
    { const Action dropped = unanswered.Raiser(); }
    EXPECT_TRUE(unanswered.IsAbandoned()) << "nothing is left to raise it";
}

}  // namespace
}  // namespace Smeltry
