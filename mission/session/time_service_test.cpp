/*
 * Drives TimeService through fixed frames and checks the engine's global time scale, the player's
 * scale derived from it, and the callbacks and events around them. Most cases start a transition,
 * run frames and compare the scale with the same easing worked out from the reported progress. The
 * scales are static and shared by the whole process, so the fixture has to put them back after
 * each test.
 */
#include "mission/session/time_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/time.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "mission/session/session_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using VORN::Tween::Easings::Ease;

class TimeServiceTest : public Testing::SessionFixture {
  protected:
    // The base fixture is set up before the service is made, and both listeners capture this
    // fixture, so the service must be gone before the fixture is.
    void SetUp() override {
        SessionFixture::SetUp();
        time = std::make_unique<TimeService>();
        pauses = time->OnPause.Add([this] { ++pauseEvents; });
        resumes = time->OnResume.Add([this] { ++resumeEvents; });
    }
    void TearDown() override {
        // Puts the static scales back to 1 and drops the pause listeners; destroying the service
        // is a separate step, and the next test counts on starting at normal speed.
        time->HandleDependenciesDestroyed();
        time.reset();
        SessionFixture::TearDown();
    }

    // The game scale a transition from `from` to `to` shows at `progress`.
    static float Eased(float from, float to, float progress) {
        // Circular ease-in is 1 - sqrt(1 - p * p), so little happens early. From 1 to 0.3 at
        // progress 0.5 the eased share is about 0.134 and the scale about 0.906, not the linear
        // 0.65.
        return from + (to - from) * Ease::Circ::In(progress);
    }

    std::unique_ptr<TimeService> time;
    Smeltry::Subscription pauses;
    Smeltry::Subscription resumes;
    int pauseEvents = 0;
    int resumeEvents = 0;
};

TEST_F(TimeServiceTest, ThePlayerScaleFollowsTheCurveOfTheEffectiveGameScale) {
    struct Case {
        float game;
        float debug;
        float engine;
        float player;
    };
    // In each row the engine scale is game times debug, and the player scale is the curve's value
    // at that product. The rows for 4 and 10 both give 2, which shows the curve staying flat at
    // the top.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.25f, 1.0f, 0.25f, 0.5f},
        {0.05f, 1.0f, 0.05f, 0.2f},
        {0.03f, 1.0f, 0.03f, 0.05f},
        {0.5f, 1.0f, 0.5f, 0.6296296f},
        {0.0f, 1.0f, 0.0f, 0.0f},
        {3.0f, 1.0f, 3.0f, 1.75f},
        {4.0f, 1.0f, 4.0f, 2.0f},
        {10.0f, 1.0f, 10.0f, 2.0f},
        // The debug factor is multiplied in before the curve.
        {0.5f, 0.5f, 0.25f, 0.5f},
        {1.0f, 2.0f, 2.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << ", debug " << c.debug);
        TimeService::SetDebugTimeScale(c.debug);
        // A duration of 0 applies the scale inside the call, so the checks below need no frame to
        // run.
        time->TransitionToTimeScale(c.game, 0.0f);
        EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), c.engine);
        EXPECT_NEAR(TimeService::CurrentPlayerTimeScale(), c.player, 1e-5f);
    }
}

TEST_F(TimeServiceTest, ATransitionOfNoDurationAppliesAtOnceAndCompletesInTheCall) {
    int completed = 0;
    time->TransitionToTimeScale(0.4f, 0.0f, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.4f);
}

TEST_F(TimeServiceTest, ATransitionEasesInOnRealTimeAndEndsExactlyOnItsTarget) {
    // Starting from 0.5 puts the frames that follow in slow motion and gives the easing a start
    // other than 1.
    time->TransitionToTimeScale(0.5f, 0.0f);
    int completed = 0;
    time->TransitionToTimeScale(0.3f, 1.0f, [&completed] { ++completed; });
    RunFrames(3);
    // Slow motion does not slow the transition: it advances by real time.
    const float progress = time->TransitionProgress();
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 1.0f);
    EXPECT_NEAR(Smeltry::Time::timeScale(), Eased(0.5f, 0.3f, progress), 1e-5f);
    EXPECT_NEAR(TimeService::CurrentPlayerTimeScale(),
                TimeService::EvaluatePlayerTimeScale(Smeltry::Time::timeScale()), 1e-6f);
    // Twenty frames of 1/8 s are 2.5 s, ample for a transition of 1 s.
    ASSERT_TRUE(RunUntil([&completed] { return completed > 0; }, 20));
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.3f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeServiceTest, ANewTransitionReplacesTheRunningOneFromWhereItStands) {
    int firstCompleted = 0;
    time->TransitionToTimeScale(0.2f, 1.0f, [&firstCompleted] { ++firstCompleted; });
    RunFrames(4);
    // The scale reached here is the start value that the second transition has to ease from.
    const float reached = Smeltry::Time::timeScale();
    time->TransitionToTimeScale(1.0f, 1.0f);
    RunFrames(2);
    // On the way back to 1 the progress counts down from 1, so 1 minus it is the share of time
    // elapsed, which is what the easing takes.
    EXPECT_NEAR(Smeltry::Time::timeScale(), Eased(reached, 1.0f, 1.0f - time->TransitionProgress()), 1e-5f);
    // With the two frames above this makes 14 frames, or 1.75 s, past the end of the 1 s
    // transition.
    RunFrames(12);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    // The replaced transition's callback must stay silent even after its own second would have run
    // out.
    EXPECT_EQ(firstCompleted, 0);
}

// Every slow motion starts and ends with a timed transition and a callback: once warm, going down and
// back up again, each time with the caller's callback, allocates nothing.
TEST_F(TimeServiceTest, TimedTransitionsWithCallbacksAllocateNothingOnceWarm) {
    int completed = 0;
    auto slowDownAndBack = [&] {
        // The way back is started inside the first transition's completion callback, so the
        // service must cope with its stored callback being replaced while that callback runs.
        time->TransitionToTimeScale(0.25f, 0.1f, [&completed, this] {
            ++completed;
            time->TransitionToTimeScale(1.0f, 0.1f, [&completed] { ++completed; });
        });
        RunFrames(20);
    };
    slowDownAndBack();
    // Counting begins after one full round, so whatever is set up on first use is left out.
    Smeltry::Testing::AllocationCounter counter;
    for (int i = 0; i < 4; ++i) slowDownAndBack();
    EXPECT_EQ(counter.Allocations(), 0u);
    // Five rounds, the warming one included, with two completions each make 10.
    EXPECT_EQ(completed, 10) << "each transition completed, the second started from the first's end";
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
}

TEST_F(TimeServiceTest, ProgressCountsUpWhileSlowingDownAndDownWhileReturning) {
    time->TransitionToTimeScale(0.5f, 2.0f);
    RunFrames(4);
    const float slowing = time->TransitionProgress();
    time->TransitionToTimeScale(1.0f, 2.0f);
    RunFrames(4);
    const float returning = time->TransitionProgress();
    // Four frames of the same real time into each: the same share done, counted the other way back.
    EXPECT_NEAR(slowing + returning, 1.0f, 1e-6f);
    // The sum alone would also hold with both directions swapped. Half a second of 2 s is about a
    // quarter, so a value below 0.5 pins slowing down as the one that counts up.
    EXPECT_GT(slowing, 0.0f);
    EXPECT_LT(slowing, 0.5f);
}

TEST_F(TimeServiceTest, APauseMidTransitionFreezesBothClocksAndTheResumeGoesOnFromThere) {
    time->TransitionToTimeScale(0.3f, 1.0f);
    RunFrames(3);
    const float reached = Smeltry::Time::timeScale();
    const float progress = time->TransitionProgress();
    ASSERT_LT(reached, 1.0f);
    ASSERT_GT(reached, 0.3f);

    time->SetPauseState(true);
    EXPECT_TRUE(time->IsGamePaused());
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f);
    EXPECT_EQ(TimeService::CurrentPlayerTimeScale(), 0.0f);
    RunFrames(5);
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f);
    // Exact equality is meant: five paused frames may not move the transition at all.
    EXPECT_EQ(time->TransitionProgress(), progress);

    time->SetPauseState(false);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), reached);
    RunFrames(1);
    EXPECT_GT(time->TransitionProgress(), progress);
    EXPECT_LT(Smeltry::Time::timeScale(), reached);
    // Exact comparison works because the end applies the target itself rather than an eased value
    // close to it.
    ASSERT_TRUE(RunUntil([] { return Smeltry::Time::timeScale() == 0.3f; }, 20));
    EXPECT_EQ(pauseEvents, 1);
    EXPECT_EQ(resumeEvents, 1);
}

TEST_F(TimeServiceTest, AskingForThePauseStateInForceDoesNothing) {
    time->TransitionToTimeScale(0.6f, 0.0f);
    time->SetPauseState(false);
    EXPECT_EQ(resumeEvents, 0);
    time->SetPauseState(true);
    // If the second request were acted on, it would save the paused scale of 0 as the one to
    // restore, and the resume below would not bring back 0.6.
    time->SetPauseState(true);
    EXPECT_EQ(pauseEvents, 1);
    time->SetPauseState(false);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.6f);
    EXPECT_EQ(resumeEvents, 1);
}

TEST_F(TimeServiceTest, ThePlayerDriverAdvancesTweensByThePlayersTime) {
    time->TransitionToTimeScale(0.25f, 0.0f);
    // Ten seconds is far longer than the six frames run here, so the tween cannot finish while it
    // is measured.
    VORN::Tween::CustomAnimation<> tween([](float) {}, 0.0f, 1.0f, 10.0f);
    tween.SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    tween.Play();
    RunFrames(2);
    // Only the difference between two readings is checked, so the frame in which the tween starts
    // does not matter.
    const float before = tween.CurrentTime();
    RunFrames(4);
    // Half speed at a game scale of 0.25; frames are 1/8 s of real time.
    EXPECT_FLOAT_EQ(tween.CurrentTime() - before, 4 * 0.125f * 0.5f);
    EXPECT_FLOAT_EQ(TimeService::PlayerDeltaTime(), 0.125f * 0.5f);
    tween.Abort();
}

}  // namespace
}  // namespace Grimhollow::Gameplay
