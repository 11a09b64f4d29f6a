/*
 * Checks the timed tween through a probe that records the progress values it is shown, and through
 * a list of callback names in call order. A frame is 1/8 s unless a test sets another rate, so
 * durations such as 0.25 and 0.5 are whole numbers of frames and can be compared exactly. The
 * tests cover play, abort, forwarding, direction, pause, clocks and repeats, and several compare
 * the driver's registration count with the count taken before the test.
 */
#include "foundation/tween/timed_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/wait_animation.h"

namespace VORN::Tween {
namespace {

using Testing::ProbeAnimation;

class TimedAnimationTest : public Testing::TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        target = Smeltry::Trellin::Create("Target");
    }

    // Looks only at the count on the real-time driver, not at the given tween, so it tells
    // something only while no other tween of the test runs there.
    bool Registered(TimedAnimation& tween) {
        (void)tween;
        return UnscaledAnimationDriver::Instance()->Count() > baseline;
    }

    Smeltry::Trellin* target = nullptr;
    // Taken when the fixture is built, before a test plays anything, so registrations that were
    // already there do not count.
    std::size_t baseline = UnscaledAnimationDriver::Instance()->Count();
};

TEST_F(TimedAnimationTest, RunsOverItsDurationAndCompletesOnTheFrameItEnds) {
    ProbeAnimation tween(target, 0.5f);
    tween.Play(Record("done"), Record("abort"));
    EXPECT_EQ(tween.refreshes, std::vector<float>{0.0f});  // the start state is shown at once
    // Three of the four frames that make up 0.5 s.
    RunFrames(3);
    EXPECT_FLOAT_EQ(tween.Progress(), 0.75f);
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(Registered(tween));
}

// Frame times are floats a hair off the rate they stand for; a duration that is a whole number of
// frames still ends on its own frame, forwards and reversed, never a frame late or early.
TEST_F(TimedAnimationTest, ADurationOfWholeFramesEndsOnItsFrameAtEveryRate) {
    struct Case {
        float framesPerSecond;
        float duration;
        int frames;
    };
    // Each frame count is rate times duration, such as 72 × 1.25 = 90.
    const Case cases[] = {{72.0f, 1.25f, 90},  {72.0f, 2.0f, 144}, {72.0f, 1.0f, 72},  {90.0f, 0.5f, 45},
                          {100.0f, 1.0f, 100}, {50.0f, 0.3f, 15},  {20.0f, 1.25f, 25}, {72.0f, 60.0f, 4320}};
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::to_string(c.framesPerSecond) + " fps, " + std::to_string(c.duration) + " s" +
                         (reversed ? ", reversed" : ""));
            Smeltry::ApplicationSettings settings = MakeSettings();
            // The frame time is an application setting, so the application is restarted for each
            // case.
            settings.frameDelta = 1.0f / c.framesPerSecond;
            Smeltry::Application::Shutdown();
            Smeltry::Application::Initialize(settings);
            // The target is created anew because the one from SetUp belongs to the application
            // that was shut down.
            ProbeAnimation tween(Smeltry::Trellin::Create("Target"), c.duration);
            if (reversed) tween.Reverse();
            bool done = false;
            tween.Play([&done] { done = true; });
            // Stopping one frame short catches an early end; the single frame after it catches a
            // late one.
            RunFrames(c.frames - 1);
            EXPECT_FALSE(done);
            RunFrames(1);
            EXPECT_TRUE(done);
            EXPECT_EQ(tween.LastProgress(), reversed ? 0.0f : 1.0f);
        }
    }
}

TEST_F(TimedAnimationTest, ZeroDurationShowsTheEndAndCompletesInsidePlayWithoutTheDriver) {
    ProbeAnimation tween(target, 0.0f);
    tween.Reverse();  // the end state whatever the direction
    tween.Play(Record("done"));
    EXPECT_EQ(tween.refreshes, std::vector<float>{1.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(Registered(tween));
}

TEST_F(TimedAnimationTest, NegativeDurationIsStoredAsZero) {
    ProbeAnimation tween(target, -2.0f);
    // The constructor and SetDuration each clamp, so both are tried.
    EXPECT_EQ(tween.Duration(), 0.0f);
    tween.SetDuration(-1.0f);
    EXPECT_EQ(tween.Duration(), 0.0f);
}

TEST_F(TimedAnimationTest, PlayingAgainRestartsWithoutSecondRegistrationOrEarlierCallbacks) {
    ProbeAnimation tween(target, 0.5f);
    tween.Play(Record("first"), Record("first abort"));
    RunFrames(2);
    tween.Play(Record("second"));  // would throw on a second registration
    EXPECT_EQ(tween.CurrentTime(), 0.0f);
    EXPECT_EQ(UnscaledAnimationDriver::Instance()->Count(), baseline + 1);
    // The second run needs its full four frames; the two from the first play do not count. The
    // replaced play reports neither completion nor abort.
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// The completion plays its own tween again: each play completes once, and the callback's captures
// (heap-held here) outlive the play that replaced it.
TEST_F(TimedAnimationTest, ATweenReplayedFromItsOwnCompletionCompletesOncePerPlay) {
    ProbeAnimation tween(target, 0.25f);
    Smeltry::Action again;
    int completed = 0;
    again = [&, tag = std::string("replayed")] {
        // The replay comes before the tag is used, so the running callback's captures must survive
        // being replaced as the tween's stored callback.
        if (++completed < 3) tween.Play(again);
        calls.push_back(tag);
    };
    tween.Play(again);
    // Three runs of two frames need six; the other four would show a completion too many.
    RunFrames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"replayed", "replayed", "replayed"}));
    EXPECT_FALSE(tween.IsPlaying());
}

// A completion or abort may destroy its tween: nothing of it is touched afterwards (AddressSanitizer
// would report it).
TEST_F(TimedAnimationTest, ATweenDestroyedByItsOwnCallbackIsLeftAlone) {
    for (const bool byAbort : {false, true}) {
        SCOPED_TRACE(byAbort ? "abort" : "completion");
        calls.clear();
        auto tween = std::make_unique<ProbeAnimation>(target, 0.25f);
        // Resetting the pointer deletes the tween while its own Abort or tick is still on the call
        // stack.
        const Smeltry::Action destroy = [&] {
            calls.push_back("gone");
            tween.reset();
        };
        if (byAbort) {
            tween->Play(Smeltry::Action{}, destroy);
            tween->Abort();
        } else {
            tween->Play(destroy);
        }
        // The completion case ends on the second frame, and the third would tick a tween that
        // failed to leave its driver.
        RunFrames(3);
        EXPECT_EQ(tween, nullptr);
        EXPECT_EQ(calls, std::vector<std::string>{"gone"});
    }
}

// A tween played again on every shot with a small callback, once warm (a wait: the probe records
// what it shows).
TEST_F(TimedAnimationTest, PlayingWithASmallCallbackAllocatesNothingOnceWarm) {
    // One frame long, so each play completes within its own RunFrames(1).
    WaitAnimation tween(0.125f);
    int completed = 0;
    const auto play = [&] {
        tween.Play([&completed] { ++completed; });
        RunFrames(1);
    };
    // Two plays before counting let storage that is kept for reuse reach its size.
    play();
    play();
    Smeltry::Testing::AllocationCounter counter;
    for (int i = 0; i < 8; ++i) play();
    EXPECT_EQ(counter.Allocations(), 0u);
    // Two warm-up plays and eight counted ones.
    EXPECT_EQ(completed, 10);
}

TEST_F(TimedAnimationTest, AbortStopsWithoutCompletionAndCallsTheAbortCallback) {
    ProbeAnimation tween(target, 0.5f);
    tween.Play(Record("done"), Record("abort"));
    RunFrames(1);
    tween.Abort();
    // Eight frames are twice the duration, enough for a completion that was not cancelled to show.
    RunFrames(8);
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(Registered(tween));
    // An abort after the play ended still reaches that play's abort callback.
    tween.Abort();
    EXPECT_EQ(calls, (std::vector<std::string>{"abort", "abort"}));
}

TEST_F(TimedAnimationTest, FastForwardShowsTheForwardEndAndCompletesOnce) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "forward");
        calls.clear();
        ProbeAnimation tween(target, 1.0f);
        if (reversed) tween.Reverse();
        tween.Play(Record("done"), Record("abort"));
        RunFrames(2);
        tween.FastForward();
        // A reversed tween also lands on 1, although its own run would end at 0.
        EXPECT_EQ(tween.LastProgress(), 1.0f);
        EXPECT_FALSE(tween.IsPlaying());
        // Longer than the whole duration, so a tween still on its driver would complete a second
        // time.
        RunFrames(10);
        EXPECT_EQ(calls, std::vector<std::string>{"done"});
        EXPECT_FALSE(Registered(tween));
    }
}

TEST_F(TimedAnimationTest, ReversedTweenRunsFromItsEndToItsStart) {
    ProbeAnimation tween(target, 0.5f);
    tween.Reverse();
    tween.Play(Record("done"));
    EXPECT_EQ(tween.CurrentTime(), 0.5f);
    RunFrames(4);
    // The first value is shown by Play itself, and each of the four frames takes off 0.125 / 0.5 =
    // 0.25.
    EXPECT_EQ(tween.refreshes, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TimedAnimationTest, ReversingWhilePlayingRunsBackFromTheCurrentTime) {
    ProbeAnimation tween(target, 1.0f);
    tween.Play(Record("done"));
    RunFrames(2);
    tween.Reverse();
    // Two frames forward reach 0.25 s; one back gives 0.125, and the next reaches 0 and completes.
    RunFrames(1);
    EXPECT_FLOAT_EQ(tween.Progress(), 0.125f);
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TimedAnimationTest, PausedTweenStandsStillAndResumesWhereItWas) {
    ProbeAnimation tween(target, 1.0f);
    tween.Play(Record("done"));
    RunFrames(2);
    tween.Pause();
    RunFrames(10);
    EXPECT_FLOAT_EQ(tween.Progress(), 0.25f);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Resume();
    // Two frames before the pause and six after it make up the 1 s; the ten paused frames add
    // nothing.
    RunFrames(6);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TimedAnimationTest, PausingOrResumingAnIdleTweenWarnsAndStillSetsTheFlag) {
    ProbeAnimation tween(target, 1.0f);
    // The flag changes although nothing is playing; the warning is the only other effect checked.
    tween.Pause();
    EXPECT_TRUE(tween.IsPaused());
    tween.Resume();
    EXPECT_FALSE(tween.IsPaused());
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"You paused an animation which isn't playing!",
                                                        "You resumed an animation which isn't playing!"}));
}

TEST_F(TimedAnimationTest, ScaleTimeAndChangeSpeedKeepTheProgressFraction) {
    struct Case {
        const char* name;
        bool scale;
        float value;
        float duration;
        float currentTime;
    };
    // Each case starts at 0.25 of 1 s, and the expected time is 0.25 of the new duration.
    // ScaleTime with −1 is clamped to a duration of 0, which makes the time 0 too.
    const Case cases[] = {
        {"ScaleTime 2", true, 2.0f, 2.0f, 0.5f},
        {"ScaleTime -1", true, -1.0f, 0.0f, 0.0f},
        {"ChangeSpeed 2", false, 2.0f, 0.5f, 0.125f},
        {"ChangeSpeed 0.5", false, 0.5f, 2.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeAnimation tween(target, 1.0f);
        tween.Play();
        RunFrames(2);  // progress 0.25
        if (c.scale) {
            tween.ScaleTime(c.value);
        } else {
            tween.ChangeSpeed(c.value);
        }
        EXPECT_FLOAT_EQ(tween.Duration(), c.duration);
        EXPECT_FLOAT_EQ(tween.CurrentTime(), c.currentTime);
        tween.Abort();
    }
}

TEST_F(TimedAnimationTest, DestroyedTargetAbortsOnTheNextTick) {
    ProbeAnimation tween(target, 1.0f);
    tween.Play(Record("done"), Record("abort"));
    RunFrames(1);
    Smeltry::Object::DestroyImmediate(target);
    // The tween is invalid as soon as the target is gone, but the abort callback waits for the
    // next tick.
    EXPECT_FALSE(tween.IsValid());
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(Registered(tween));
    // Playing on a destroyed target logs an error and returns before it registers or stores the
    // callbacks.
    tween.Play(Record("again"));
    EXPECT_TRUE(
        log.Contains("Cannot play TimedAnimation: Invalid target! (Was the target object destroyed?)"));
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TimedAnimationTest, TweenDestroyedWhileRunningLeavesItsDriver) {
    {
        ProbeAnimation tween(target, 1.0f);
        tween.Play();
        // The tween must be registered here, or the check after the scope would prove nothing.
        EXPECT_EQ(UnscaledAnimationDriver::Instance()->Count(), baseline + 1);
    }
    EXPECT_EQ(UnscaledAnimationDriver::Instance()->Count(), baseline);
    RunFrames(2);  // would call into the freed tween
}

// Every clock ticks only the tweens that run on it: the scaled one stands still at time scale 0,
// real time goes on, and a custom clock advances by whatever its owner says.
TEST_F(TimedAnimationTest, DriverDecidesWhichClockAdvancesTheTween) {
    float playerDelta = 0.25f;
    // Reads its delta through a reference, so each tick advances by 0.25 s whatever the frame time
    // is.
    auto custom = std::make_shared<ClockAnimationDriver>([&playerDelta] { return playerDelta; });
    struct Case {
        const char* name;
        std::shared_ptr<IAnimationDriver> driver;
        float expectedAfterTwoFrames;
    };
    // The null driver stands for a tween that is never given one, which must behave like the
    // real-time clock.
    const Case cases[] = {
        {"default", nullptr, 0.25f},
        {"unscaled", UnscaledAnimationDriver::Instance(), 0.25f},
        {"scaled", ScaledAnimationDriver::Instance(), 0.0f},
        {"custom", custom, 0.5f},
    };
    SetTimeScale(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeAnimation tween(target, 1.0f);
        if (c.driver) tween.SetAnimationDriver(c.driver);
        tween.Play();
        RunFrames(2);
        EXPECT_FLOAT_EQ(tween.CurrentTime(), c.expectedAfterTwoFrames);
    }
    SetTimeScale(0.5f);
    ProbeAnimation scaled(target, 1.0f);
    scaled.SetAnimationDriver(ScaledAnimationDriver::Instance());
    scaled.Play();
    RunFrames(2);
    // Two frames of 0.125 s at half speed.
    EXPECT_FLOAT_EQ(scaled.CurrentTime(), 0.125f);
}

TEST_F(TimedAnimationTest, ChangingTheDriverOfARunningTweenTakesEffectFromItsNextPlay) {
    ProbeAnimation tween(target, 1.0f);
    tween.Play(Record("done"), Record("abort"));
    tween.SetAnimationDriver(ScaledAnimationDriver::Instance());
    SetTimeScale(0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(tween.CurrentTime(), 0.25f);  // still on real time
    tween.Abort();                                // leaves the driver it is registered with
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    // After the abort the tween is on no driver, so this play registers with the scaled clock,
    // which stands still at time scale 0.
    tween.Play();
    RunFrames(2);
    EXPECT_FLOAT_EQ(tween.CurrentTime(), 0.0f);
}

TEST_F(TimedAnimationTest, RepeatCountDecidesRunsAndCallbacks) {
    struct Case {
        const char* name;
        int repeat;
        float duration;
        int frames;
        int runs;  // plays that showed the start state (the end state for an instant tween)
        std::vector<std::string> calls;
    };
    // The repeat number counts extra runs: 2 gives three runs, with a repeat callback after each
    // of the first two. Only −1 loops without end; −3 plays once. In the endless timed case, six
    // frames finish three runs of two frames and the fourth has just started.
    const Case cases[] = {
        {"twice", 2, 0.25f, 8, 3, {"repeat", "repeat", "all"}},
        {"none", 0, 0.25f, 8, 1, {"all"}},
        {"negative", -3, 0.25f, 8, 1, {"all"}},
        {"endless", -1, 0.25f, 6, 4, {"repeat", "repeat", "repeat"}},
        {"instant twice", 2, 0.0f, 0, 3, {"repeat", "repeat", "all"}},
        // An endless loop of an instant tween runs one period per tick instead of looping
        // forever inside Play.
        {"instant endless", -1, 0.0f, 3, 4, {"repeat", "repeat", "repeat", "repeat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ProbeAnimation tween(target, c.duration);
        tween.Play(c.repeat, Record("repeat"), Record("all"), Record("abort"));
        RunFrames(c.frames);
        EXPECT_EQ(calls, c.calls);
        // An instant tween never shows progress 0, so its runs are counted by the end state.
        const float start = c.duration > 0.0f ? 0.0f : 1.0f;
        EXPECT_EQ(std::count(tween.refreshes.begin(), tween.refreshes.end(), start), c.runs);
    }
}

TEST_F(TimedAnimationTest, InstantFiniteRepeatOfManyRunsDoesNotRecurse) {
    ProbeAnimation tween(target, 0.0f);
    int repeats = 0;
    // The whole repeat happens inside this call. Were each run nested in the completion of the one
    // before, 100000 levels could exhaust the stack.
    tween.Play(
        100000, [&repeats] { ++repeats; }, Record("all"));
    EXPECT_EQ(repeats, 100000);
    EXPECT_EQ(calls, std::vector<std::string>{"all"});
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TimedAnimationTest, EndlessRepeatEndsWithAbortOrFastForward) {
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant ? "instant" : "timed");
        calls.clear();
        ProbeAnimation aborted(target, instant ? 0.0f : 0.25f);
        aborted.Play(-1, Record("repeat"), Record("all"), Record("abort"));
        RunFrames(4);
        aborted.Abort();
        // Further frames show that neither the loop nor a second abort callback follows.
        RunFrames(4);
        EXPECT_FALSE(aborted.IsPlaying());
        EXPECT_EQ(calls.back(), "abort");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "abort"), 1);

        calls.clear();
        ProbeAnimation forwarded(target, instant ? 0.0f : 0.25f);
        forwarded.Play(-1, Record("repeat"), Record("all"), Record("abort"));
        RunFrames(1);
        // Forgets the repeats so far, so the list below holds only what forwarding causes.
        calls.clear();
        // Forwarding clears the loop before the completion step runs: one more repeat, then the end.
        forwarded.FastForward();
        RunFrames(4);
        EXPECT_EQ(calls, (std::vector<std::string>{"repeat", "all"}));
        EXPECT_FALSE(forwarded.IsPlaying());
    }
}

// A pulse that loops for as long as its owner lives, with the callbacks its owner would give: each
// loop starts the next run without building anything, timed or instant.
TEST_F(TimedAnimationTest, AnEndlessRepeatsLoopsAllocateNothing) {
    // The first tween is one frame long; the second is instant and depends on the driver to space
    // out its loops.
    for (const float duration : {0.125f, 0.0f}) {
        SCOPED_TRACE(duration);
        WaitAnimation tween(duration);
        int repeats = 0;
        int aborts = 0;
        tween.Play(
            -1, [&repeats] { ++repeats; }, {}, [&aborts] { ++aborts; });
        // Frames before the counter starts let storage that is kept for reuse reach its size.
        RunFrames(12);
        const int warm = repeats;
        Smeltry::Testing::AllocationCounter counter;
        RunFrames(36);
        EXPECT_EQ(counter.Allocations(), 0u);
        // A loose lower bound: it only shows that loops did run while allocations were counted.
        EXPECT_GE(repeats - warm, 4);
        tween.Abort();
        EXPECT_EQ(aborts, 1);
        EXPECT_FALSE(tween.IsPlaying());
    }
}

TEST_F(TimedAnimationTest, EasedValuesOvershootWithoutClamping) {
    // A local subclass is needed because Interpolate is protected.
    struct Probe final : TimedAnimation {
        Probe(Smeltry::Trellin* t) : TimedAnimation(t, 1.0f, Easings::Ease::Back::Out) {}
        float value = 0.0f;
        void Refresh(float progress) override { value = Interpolate(0.0f, 10.0f, progress); }
    } tween(target);
    tween.Play();
    RunFrames(4);  // progress 0.5
    // Halfway through, this curve is already at about 1.0877, so the value passes the end value of
    // 10; clamping would give exactly 10.
    EXPECT_NEAR(tween.value, 10.877f, 1e-2f);
}

}  // namespace
}  // namespace VORN::Tween
