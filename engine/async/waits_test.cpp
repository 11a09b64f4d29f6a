/*
 * Checks when each wait resumes its flow and how cancellation ends it. A small coroutine awaits
 * one wait and then writes the current frame into a shared WaitRecord. The test starts it with
 * Forget(flows), advances the engine with RunFrames() or RunUntil() and compares the recorded
 * frame with the expected one. A wait that completes at once has already filled the record when
 * Forget() returns, before any frame is run.
 */
#include "engine/async/waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/when_all.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// Shared between a flow and its test through a shared_ptr, so it stays valid whichever of them
// ends first. A resumedFrame of -1 means the flow has not got past its await; 0 can't serve for
// that, as it is the frame recorded by a wait that completes at once in a new application.
struct WaitRecord {
    int resumedFrame = -1;
    bool canceled = false;
    std::string caught;
};

// The parameters are taken by value because a coroutine keeps copies of them in its frame; a
// reference to a test's local could dangle once the flow suspends.
Task<void> DelayThenRecord(float seconds, Clock clock, std::shared_ptr<WaitRecord> r) {
    co_await Delay(seconds, clock);
    r->resumedFrame = Time::frameCount();
}

// Frames of a quarter second: delays land on exact frame boundaries.
class DelayTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s;
        // 0.25 has an exact binary form, so four frames add up to exactly 1.0 and no rounding
        // pushes a delay into the next frame.
        s.frameDelta = 0.25f;
        return s;
    }
};

TEST_F(DelayTest, EachClockAdvancesByItsOwnRules) {
    struct Case {
        const char* name;
        Clock clock;
        float timeScale;
        float maximumDeltaTime;
        int resumedFrame;  // -1: not within 20 frames
    };
    // Every case waits one second in frames of 0.25 s. At double speed a frame adds 0.5 s of
    // scaled time, so frame 2 is enough. Clamped to 0.125 s, unscaled time needs 8 frames, while
    // realtime ignores the clamp and still needs 4. At time scale 0 scaled time adds nothing and
    // the flow never resumes.
    const Case cases[] = {
        {"scaled", Clock::Scaled, 1.0f, 1.0f, 4},
        {"scaled at double speed", Clock::Scaled, 2.0f, 1.0f, 2},
        {"scaled stands still at time scale 0", Clock::Scaled, 0.0f, 1.0f, -1},
        {"unscaled runs at time scale 0", Clock::Unscaled, 0.0f, 1.0f, 4},
        {"unscaled follows the clamped frame time", Clock::Unscaled, 1.0f, 0.125f, 8},
        {"realtime runs at time scale 0", Clock::Realtime, 0.0f, 1.0f, 4},
        {"realtime is not clamped", Clock::Realtime, 1.0f, 0.125f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected frames are absolute, so each case needs a frame count that starts again at
        // 0. The scale and clamp are set afterwards, on the new application.
        Application::Initialize(MakeSettings());
        SetTimeScale(c.timeScale);
        Time::SetMaximumDeltaTime(c.maximumDeltaTime);
        auto r = std::make_shared<WaitRecord>();
        DelayThenRecord(1.0f, c.clock, r).Forget(flows);
        // The result is ignored on purpose: the case that expects -1 has to use up all 20 frames.
        RunUntil([&r] { return r->resumedFrame != -1; }, 20);
        EXPECT_EQ(r->resumedFrame, c.resumedFrame);
    }
}

// No frame is run here, so the record can only be filled while the flow is being started. A wait
// that suspended would leave -1.
TEST_F(DelayTest, ZeroOrLessCompletesWithoutSuspending) {
    for (float seconds : {0.0f, -1.0f}) {
        auto r = std::make_shared<WaitRecord>();
        DelayThenRecord(seconds, Clock::Scaled, r).Forget(flows);
        EXPECT_EQ(r->resumedFrame, 0);
    }
}

class RealtimeDelayTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s;
        s.realtime = true;
        return s;
    }
};

TEST_F(RealtimeDelayTest, FollowsTheWallClockWhenFramesArePacedInRealTime) {
    // With scaled time stopped, only a clock that ignores the time scale can end the delay.
    SetTimeScale(0.0f);
    auto r = std::make_shared<WaitRecord>();
    // Read before the delay begins, so the measured span covers the whole wait. Only a lower bound
    // is checked, because frame pacing and a busy machine may lengthen it.
    const auto start = std::chrono::steady_clock::now();
    DelayThenRecord(0.05f, Clock::Realtime, r).Forget(flows);
    // The cap of 200 frames keeps the test from hanging if the clock does not move. It is an
    // ASSERT because the elapsed time says nothing about the delay unless the flow has resumed.
    ASSERT_TRUE(RunUntil([&r] { return r->resumedFrame != -1; }, 200));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 0.05);
    EXPECT_EQ(Time::time(), 0.0f) << "scaled time stood still meanwhile";
}

class DelayFramesTest : public Testing::EngineFixture {};

Task<void> FramesThenRecord(int frames, std::shared_ptr<WaitRecord> r) {
    co_await DelayFrames(frames);
    r->resumedFrame = Time::frameCount();
}

TEST_F(DelayFramesTest, CountsFramesFromTheAwait) {
    for (int frames : {0, 1, 3, 10}) {
        SCOPED_TRACE(frames);
        // Moves off the starting frame, so that a target counted from frame 0 instead of from the
        // await would show up as a wrong result.
        RunFrames(2);
        const int start = Time::frameCount();
        auto r = std::make_shared<WaitRecord>();
        FramesThenRecord(frames, r).Forget(flows);
        // Stops one frame short of the target. With start 8 and frames 3, two frames reach frame
        // 10 with nothing recorded, and the RunFrames(1) below resumes the flow in frame 11. For
        // frames 0 the subtraction would give -1, hence the separate case.
        RunFrames(frames > 0 ? frames - 1 : 0);
        if (frames > 0) {
            EXPECT_EQ(r->resumedFrame, -1) << "not one frame early";
        }
        RunFrames(1);
        EXPECT_EQ(r->resumedFrame, start + frames);
    }
}

class WaitUntilTest : public Testing::EngineFixture {};

// The two conditions are exact opposites, so WaitUntil and WaitWhile must resume in the same frame
// for the same threshold. An exception leaves resumedFrame at -1, which fails the caller's check.
Task<void> ConditionThenRecord(bool until, int threshold, std::shared_ptr<WaitRecord> r) {
    try {
        if (until) {
            co_await WaitUntil([threshold] { return Time::frameCount() >= threshold; });
        } else {
            co_await WaitWhile([threshold] { return Time::frameCount() < threshold; });
        }
        r->resumedFrame = Time::frameCount();
    } catch (const std::exception& e) {
        r->caught = e.what();
    }
}

TEST_F(WaitUntilTest, ResumesInTheFirstUpdatePassWhereTheConditionAllows) {
    struct Case {
        const char* name;
        bool until;
        int threshold;
        int resumedFrame;
    };
    // Threshold 0 already holds in frame 0, so the await does not suspend. Threshold 3 is refused
    // in frames 0, 1 and 2 and accepted in frame 3. The test runs 5 frames, so a late resume would
    // be recorded as 4 or 5 and not be mistaken for success.
    const Case cases[] = {
        {"WaitUntil already true completes at once", true, 0, 0},
        {"WaitUntil", true, 3, 3},
        {"WaitWhile already false completes at once", false, 0, 0},
        {"WaitWhile", false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Initialize(MakeSettings());
        auto r = std::make_shared<WaitRecord>();
        ConditionThenRecord(c.until, c.threshold, r).Forget(flows);
        RunFrames(5);
        EXPECT_EQ(r->resumedFrame, c.resumedFrame);
    }
}

Task<void> ThrowingCondition(std::shared_ptr<WaitRecord> r) {
    try {
        co_await WaitUntil([] {
            // Frames 0 and 1 return false, so the exception comes from a later poll and not from
            // the check made at the await. It has to be carried from the scheduler to the
            // suspended co_await.
            if (Time::frameCount() == 2) throw InvalidOperationException("The sensor broke.");
            return false;
        });
    } catch (const InvalidOperationException& e) {
        r->caught = e.what();
        r->resumedFrame = Time::frameCount();
    }
}

TEST_F(WaitUntilTest, WhatThePredicateThrowsReachesTheFlow) {
    auto r = std::make_shared<WaitRecord>();
    ThrowingCondition(r).Forget(flows);
    RunFrames(4);
    EXPECT_EQ(r->caught, "The sensor broke.");
    EXPECT_EQ(r->resumedFrame, 2);
    // A wait whose predicate threw must not stay registered, or it would be polled again after its
    // flow moved on.
    EXPECT_EQ(Scheduler::WaitCount(), 0u);
}

// Every wait, in both forms of the await: thrown OperationCanceledException or returned flag.
class WaitTest : public Testing::EngineFixture {};

// NameOf() uses the enumerator's value as an index, so its names must stand in this same order. A
// new kind also needs a case in Plain() and in Suppressed().
enum class Kind {
    NextFrame,
    Delay,
    DelayFrames,
    WaitUntil,
    WaitWhile,
    EndOfFrame,
    FixedUpdate,
    Source,
    WhenAll
};

// A child that can't finish by itself and has no token of its own, so a WhenAll over it ends only
// through the token given to WhenAll.
Task<void> Forever() {
    co_await WaitUntil([] { return false; });
}

// The waits are chosen so that cancellation comes first: 100 seconds, 1000 frames, predicates that
// never change, a source that nobody completes. NextFrame and WaitForEndOfFrame are the
// exceptions, as they end within a frame or so whatever is passed to them.
Task<void> Plain(Kind kind, CancellationToken t, std::shared_ptr<TaskCompletionSource<int>> source) {
    switch (kind) {
        case Kind::NextFrame:
            co_await NextFrame(t);
            break;
        case Kind::Delay:
            co_await Delay(100.0f, Clock::Unscaled, t);
            break;
        case Kind::DelayFrames:
            co_await DelayFrames(1000, t);
            break;
        case Kind::WaitUntil:
            co_await WaitUntil([] { return false; }, t);
            break;
        case Kind::WaitWhile:
            co_await WaitWhile([] { return true; }, t);
            break;
        case Kind::EndOfFrame:
            co_await WaitForEndOfFrame(t);
            break;
        case Kind::FixedUpdate:
            co_await WaitForFixedUpdate(t);
            break;
        case Kind::Source:
            co_await source->Task().WithCancellation(t);
            break;
        case Kind::WhenAll:
            co_await WhenAll(t, Forever(), Forever());
            break;
    }
}

Task<bool> Suppressed(Kind kind, CancellationToken t, std::shared_ptr<TaskCompletionSource<int>> source) {
    switch (kind) {
        case Kind::NextFrame:
            co_return co_await NextFrame(t).SuppressCancellationThrow();
        case Kind::Delay:
            co_return co_await Delay(100.0f, Clock::Unscaled, t).SuppressCancellationThrow();
        case Kind::DelayFrames:
            co_return co_await DelayFrames(1000, t).SuppressCancellationThrow();
        case Kind::WaitUntil:
            co_return co_await WaitUntil([] { return false; }, t).SuppressCancellationThrow();
        case Kind::WaitWhile:
            co_return co_await WaitWhile([] { return true; }, t).SuppressCancellationThrow();
        case Kind::EndOfFrame:
            co_return co_await WaitForEndOfFrame(t).SuppressCancellationThrow();
        case Kind::FixedUpdate:
            co_return co_await WaitForFixedUpdate(t).SuppressCancellationThrow();
        case Kind::Source:
            // A source's task also carries a value, so its suppressed form returns an object with
            // an isCanceled flag where the other waits return a plain bool.
            co_return (co_await source->Task().WithCancellation(t).SuppressCancellationThrow()).isCanceled;
        case Kind::WhenAll:
            co_return co_await WhenAll(t, Forever(), Forever()).SuppressCancellationThrow();
    }
    // Reached only for a value outside the enum. Without it such a call would run off the end of a
    // coroutine that must return a value, which is undefined behaviour.
    co_return false;
}

// Brings both forms to one record, so the tests can treat them alike. The frame is written even
// when the wait ends normally, with canceled left false, so a test has to check both fields.
// Exceptions of other types are not caught and leave resumedFrame at -1.
Task<void> AwaitKind(Kind kind, bool suppress, CancellationToken t,
                     std::shared_ptr<TaskCompletionSource<int>> source, std::shared_ptr<WaitRecord> r) {
    if (suppress) {
        r->canceled = co_await Suppressed(kind, t, source);
    } else {
        try {
            co_await Plain(kind, t, source);
        } catch (const OperationCanceledException&) {
            r->canceled = true;
        }
    }
    r->resumedFrame = Time::frameCount();
}

const char* NameOf(Kind kind) {
    const char* names[] = {"NextFrame",  "Delay",       "DelayFrames", "WaitUntil", "WaitWhile",
                           "EndOfFrame", "FixedUpdate", "Source",      "WhenAll"};
    return names[static_cast<int>(kind)];
}

TEST_F(WaitTest, TokenCancelledBeforehandEndsTheAwaitAtOnce) {
    const Kind kinds[] = {Kind::NextFrame,   Kind::Delay,     Kind::DelayFrames,
                          Kind::WaitUntil,   Kind::WaitWhile, Kind::EndOfFrame,
                          Kind::FixedUpdate, Kind::Source,    Kind::WhenAll};
    for (const Kind kind : kinds) {
        for (bool suppress : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + (suppress ? " suppressed" : " throwing"));
            CancellationTokenSource cts;
            // Cancelled before the flow starts, so each wait must notice it in its readiness
            // check. No frame is run in this test, which is why frame 0 is expected for every
            // kind.
            cts.Cancel();
            auto r = std::make_shared<WaitRecord>();
            AwaitKind(kind, suppress, cts.Token(), std::make_shared<TaskCompletionSource<int>>(), r)
                .Forget(flows);
            EXPECT_TRUE(r->canceled);
            EXPECT_EQ(r->resumedFrame, 0) << "no suspension";
            EXPECT_EQ(Scheduler::FlowCount(), 0u);
        }
    }
}

TEST_F(WaitTest, CancellingMidWaitEndsTheAwaitInTheNextUpdatePass) {
    // Time stands still so no fixed step runs: a fixed-update wait still notices its token.
    SetTimeScale(0.0f);
    // NextFrame and EndOfFrame are left out because they would finish by themselves during the
    // three frames run before the cancel.
    const Kind kinds[] = {Kind::Delay,       Kind::DelayFrames, Kind::WaitUntil, Kind::WaitWhile,
                          Kind::FixedUpdate, Kind::Source,      Kind::WhenAll};
    for (const Kind kind : kinds) {
        for (bool suppress : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + (suppress ? " suppressed" : " throwing"));
            CancellationTokenSource cts;
            auto source = std::make_shared<TaskCompletionSource<int>>();
            auto r = std::make_shared<WaitRecord>();
            AwaitKind(kind, suppress, cts.Token(), source, r).Forget(flows);
            RunFrames(3);
            // The flow must still be waiting here; otherwise the checks below would describe a
            // normal completion.
            ASSERT_EQ(r->resumedFrame, -1);

            cts.Cancel();
            // Taken before the frame runs: cancelling in frame 3 must resume the flow in frame 4,
            // neither inside Cancel() nor a frame later.
            const int frame = Time::frameCount() + 1;
            RunFrames(1);

            EXPECT_TRUE(r->canceled);
            EXPECT_EQ(r->resumedFrame, frame);
            EXPECT_FALSE(source->Task().IsCompleted()) << "cancelling an await leaves the source alone";
            EXPECT_EQ(Scheduler::FlowCount(), 0u);
            EXPECT_EQ(Scheduler::WaitCount(), 0u) << "a cancelled WhenAll frees its running children";
        }
    }
    // A cancellation that the flow catches or receives as a flag is an ordinary outcome and must
    // not be logged.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Smeltry
