#include "foundation/update/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/time.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace VORN::Utils {
namespace {

// Frames of 1/8 s keep every sum exact, so tests can name the frame a timer ends on.
class TimerTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s;
        s.frameDelta = 0.125f;
        return s;
    }

    std::vector<std::string> calls;
    Smeltry::Action Record(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(Smeltry::Time::frameCount())); };
    }
};

TEST_F(TimerTest, CountsDownAndCompletesOnTheTickThatRunsOut) {
    Timer timer(0.5f);
    timer.Start(Record("done"));
    EXPECT_TRUE(timer.IsRunning());
    RunFrames(3);
    EXPECT_FLOAT_EQ(timer.TimeRemaining(), 0.125f);
    EXPECT_FLOAT_EQ(timer.TimeElapsed(), 0.375f);
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@4"}));
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, LoopCountDecidesPeriodsAndCallbacks) {
    struct Case {
        int loops;
        int frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, 6, {"done@2"}},
        {2, 8, {"loop@2", "loop@4", "done@4"}},
        {-1, 6, {"loop@2", "loop@4", "loop@6"}},
        {-7, 6, {"loop@2", "loop@4", "loop@6"}},  // below -1 counts as endless
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops));
        calls.clear();
        const int start = Smeltry::Time::frameCount();
        Timer timer(0.25f);
        timer.Start(
            0.25f, c.loops,
            [this, start] { calls.push_back("loop@" + std::to_string(Smeltry::Time::frameCount() - start)); },
            [this, start] {
                calls.push_back("done@" + std::to_string(Smeltry::Time::frameCount() - start));
            });
        RunFrames(c.frames);
        EXPECT_EQ(calls, c.expected);
        timer.Stop();
    }
}

TEST_F(TimerTest, LoopCallbackThatStopsStillCompletesOnce) {
    Timer timer(0.125f);
    timer.Start(
        0.125f, 5, [&timer] { timer.Stop(); }, Record("done"));
    RunFrames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@1"}));
}

TEST_F(TimerTest, StartKeepsTheLoopsAlreadySet) {
    Timer timer(0.125f);
    timer.SetLoopCount(2);
    timer.Start(Record("done"));
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@2"}));
}

TEST_F(TimerTest, ResumeAfterCompletionCompletesAgain) {
    Timer timer(0.125f);
    timer.Start(Record("done"));
    RunFrames(2);
    timer.Resume();
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@1", "done@3"}));
}

TEST_F(TimerTest, ResumeOfANeverStartedTimerCountsDownSilently) {
    Timer timer(0.25f);
    timer.Resume();
    RunFrames(1);
    EXPECT_FLOAT_EQ(timer.TimeRemaining(), 0.125f);
    RunFrames(3);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerTest, PauseHoldsTheCountdownAndIsRunningReflectsIt) {
    Timer timer(0.5f);
    timer.Start(Record("done"));
    RunFrames(1);
    timer.Pause();
    EXPECT_FALSE(timer.IsRunning());
    RunFrames(10);
    EXPECT_FLOAT_EQ(timer.TimeRemaining(), 0.375f);
    timer.Resume();
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@14"}));
}

TEST_F(TimerTest, IsRunningIsFalseOnceTimeRunsOutBeforeTheCompletionTick) {
    Timer timer(1.0f);
    timer.Start(Record("done"));
    timer.SetTimeRemaining(0.0f);
    EXPECT_FALSE(timer.IsRunning());
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@1"}));
}

TEST_F(TimerTest, ScaledTimersStandStillAtTimeScaleZeroAndUnscaledOnesDoNot) {
    Timer scaled(0.25f);
    scaled.SetUseScaledTime(true);
    Timer unscaled(0.25f);
    scaled.Start(Record("scaled"));
    unscaled.Start(Record("unscaled"));
    SetTimeScale(0.0f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(scaled.TimeRemaining(), 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled@2"}));
    SetTimeScale(1.0f);
    RunFrames(2);
    EXPECT_EQ(calls.back(), "scaled@7");
}

TEST_F(TimerTest, ZeroDurationCompletesOnTheFirstTick) {
    Timer timer(0.0f);
    timer.Start(Record("done"));
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@1"}));
}

TEST_F(TimerTest, NegativeDurationIsLoggedAndStopsWithoutCompleting) {
    Timer timer(1.0f);
    timer.Start(-1.0f, Record("done"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Timer duration should not be negative!"}));
    EXPECT_FLOAT_EQ(timer.Duration(), -1.0f);
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(timer.IsRunning());
}

// Another listener of the same frame's update stopping or pausing a timer must not make it
// complete in that frame's tick.
TEST_F(TimerTest, StopOrPauseFromAnEarlierListenerOfTheSameFrameDoesNotComplete) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "stop");
        calls.clear();
        Timer victim(1.0f);
        Timer trigger(0.125f);
        trigger.Start([&] { pause ? victim.Pause() : victim.Stop(); });
        victim.Start(Record("victim"));
        RunFrames(3);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(victim.IsRunning());
    }
}

// Between frames, or by an earlier listener of the very update that would tick it next: either way
// the freed timer is not reached (AddressSanitizer would report it).
TEST_F(TimerTest, ATimerDestroyedWhileCountingIsNoLongerTicked) {
    for (const bool byEarlierListener : {false, true}) {
        SCOPED_TRACE(byEarlierListener ? "by an earlier listener" : "between frames");
        calls.clear();
        Timer trigger(0.125f);
        auto timer = std::make_unique<Timer>(0.5f);
        trigger.Start([&] {
            if (byEarlierListener) timer.reset();
        });
        timer->Start(Record("done"));
        RunFrames(1);
        if (!byEarlierListener) timer.reset();
        RunFrames(5);
        EXPECT_EQ(timer, nullptr);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(TimerTest, ARestartedTimerCompletesOnceForItsLastStart) {
    Timer timer(0.25f);
    timer.Start(Record("first"));
    RunFrames(1);
    timer.Start(Record("second"));
    RunFrames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second@3"}));
}

// Timers that run out in the same frame complete in the order they last started.
TEST_F(TimerTest, TimersEndingInTheSameFrameCompleteInTheOrderTheyStarted) {
    Timer a(0.25f);
    Timer b(0.25f);
    Timer c(0.25f);
    a.Start(Record("a"));
    b.Start(Record("b"));
    c.Start(Record("c"));
    a.Stop();
    a.Start(Record("a"));
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b@2", "c@2", "a@2"}));
}

// Started by another timer's callback during the frame's tick: first counted the next frame.
TEST_F(TimerTest, ATimerStartedDuringTheTickCountsFromTheNextFrame) {
    Timer late(0.125f);
    Timer trigger(0.125f);
    trigger.Start([&] { late.Start(Record("late")); });
    RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"late@2"}));
}

// The completion restarts its own timer: each start completes once, and the callback's captures
// (heap-held here) outlive the restart that replaced it.
TEST_F(TimerTest, ATimerRestartedFromItsOwnCallbackCompletesOncePerStart) {
    Timer timer(0.25f);
    Smeltry::Action again;
    int completed = 0;
    again = [&, tag = std::string("xxxx")] {
        if (++completed < 3) timer.Start(again);
        calls.push_back(tag + "@" + std::to_string(Smeltry::Time::frameCount()));
    };
    timer.Start(again);
    RunFrames(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"xxxx@2", "xxxx@4", "xxxx@6"}));
    EXPECT_FALSE(timer.IsRunning());
}

// A callback may destroy its timer; nothing of the timer is touched afterwards (AddressSanitizer
// would report it) and it never calls again.
TEST_F(TimerTest, ATimerDestroyedByItsOwnCallbackIsLeftAlone) {
    for (const bool fromLoop : {false, true}) {
        SCOPED_TRACE(fromLoop ? "loop callback" : "completion");
        calls.clear();
        auto timer = std::make_unique<Timer>(0.125f);
        const auto destroy = [&](std::string what) {
            return [&, what] {
                calls.push_back(what);
                timer.reset();
            };
        };
        if (fromLoop) {
            timer->Start(0.125f, 3, destroy("loop"), Record("done"));
        } else {
            timer->Start(destroy("done"));
        }
        RunFrames(4);
        EXPECT_EQ(timer, nullptr);
        EXPECT_EQ(calls, (std::vector<std::string>{fromLoop ? "loop" : "done"}));
    }
}

// A round's timers are started, stopped and restarted on every shot.
TEST_F(TimerTest, StartingAndStoppingTimersEveryFrameAllocatesNothingOnceWarm) {
    Timer stopped(1.0f);
    Timer completing(0.125f);
    int completed = 0;
    const auto frame = [&] {
        stopped.Start([&completed] { ++completed; });
        completing.Start([&completed] { ++completed; });
        RunFrames(1);
        stopped.Stop();
    };
    frame();
    frame();

    Smeltry::Testing::AllocationCounter counter;
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(completed, 10);
}

// The hub ticks every running timer every frame; a frame in which none of them finishes must cost
// no allocation, however many there are.
TEST_F(TimerTest, TickingAThousandTimersForAFrameAllocatesNothing) {
    std::vector<std::unique_ptr<Timer>> timers;
    int completed = 0;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(std::make_unique<Timer>(10.0f));
        timers.back()->SetUseScaledTime(i % 2 == 0);
        timers.back()->Start([&completed] { ++completed; });
    }
    RunFrames(1);  // the first frame may still be settling the engine in

    Smeltry::Testing::AllocationCounter counter;
    RunFrames(1);
    const std::size_t allocations = counter.Allocations();
    EXPECT_EQ(allocations, 0u);
    EXPECT_FLOAT_EQ(timers.front()->TimeRemaining(), 9.75f);
    EXPECT_FLOAT_EQ(timers.back()->TimeRemaining(), 9.75f);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace VORN::Utils
