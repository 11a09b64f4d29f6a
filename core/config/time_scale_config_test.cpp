/*
 * Checks the default values of a step and the totals derived from them, then runs a table of
 * durations through the full constructor to check the sums and the endless case.
 */
#include "core/config/time_scale_config.h"

#include <gtest/gtest.h>

namespace Grimhollow::Config {
namespace {

TEST(TimeScaleConfigTest, ANewStepHasTheTuningDefaults) {
    const TimeScaleConfig step;
    EXPECT_FLOAT_EQ(step.IntTimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(step.InitTransitionDuration(), 0.0f);
    EXPECT_FLOAT_EQ(step.TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(step.TransitionDuration(), 0.0f);
    EXPECT_FLOAT_EQ(step.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(step.ExitDuration(), 1.5f);
    // The 1.5 is the default exit duration alone, as the other durations start at zero.
    EXPECT_FLOAT_EQ(step.TotalDuration(), 1.5f) << "a step is never seen without its totals";
    EXPECT_FLOAT_EQ(step.TotalTransitionDuration(), 0.0f);
}

TEST(TimeScaleConfigTest, TotalsAddTheTransitionsHoldAndExitAndAnEndlessStepHasNoTotal) {
    struct Case {
        float initTransition, transition, duration, exit;
        float total, totalTransition;
    };
    // The last two rows are endless. A hold of -0.01 shows that a negative value need not be -1 to
    // count, and that the transition total is still summed, here to 10.
    const Case cases[] = {
        {0.1f, 0.2f, 1.0f, 1.5f, 2.8f, 0.3f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.1f, 0.2f, -1.0f, 1.5f, -1.0f, 0.3f},
        {5.0f, 5.0f, -0.01f, 5.0f, -1.0f, 10.0f},
    };
    for (const auto& c : cases) {
        // The time scales stay fixed at 0.1 and 0.5 because they play no part in the totals.
        const TimeScaleConfig step(0.1f, c.initTransition, 0.5f, c.transition, c.duration, c.exit);
        EXPECT_FLOAT_EQ(step.TotalDuration(), c.total) << "duration " << c.duration;
        EXPECT_FLOAT_EQ(step.TotalTransitionDuration(), c.totalTransition) << "duration " << c.duration;
    }
}

}  // namespace
}  // namespace Grimhollow::Config
