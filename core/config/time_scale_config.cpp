/*
 * Builds a slow-motion step from its six authored values, registers those values and derives two
 * stored totals from them. The totals do not follow later changes by themselves, so ComputeTotals
 * has to run after the values are set.
 */
#include "core/config/time_scale_config.h"

namespace Grimhollow::Config {

TimeScaleConfig::TimeScaleConfig(float initTimeScale, float initTransitionDuration, float timeScale,
                                 float transitionDuration, float duration, float exitDuration)
    : initTimeScale(initTimeScale),
      initTransitionDuration(initTransitionDuration),
      timeScale(timeScale),
      transitionDuration(transitionDuration),
      duration(duration),
      exitDuration(exitDuration) {
    ComputeTotals();
}

void TimeScaleConfig::Describe(Smeltry::TypeBuilder<TimeScaleConfig>& t) {
    t.Field("initTimeScale", &TimeScaleConfig::initTimeScale).Min(0);
    t.Field("initTransitionDuration", &TimeScaleConfig::initTransitionDuration).Min(0);
    t.Field("timeScale", &TimeScaleConfig::timeScale).Min(0);
    t.Field("transitionDuration", &TimeScaleConfig::transitionDuration).Min(0);
    // Has no minimum, unlike the other fields, because a negative value means an endless hold.
    t.Field("duration", &TimeScaleConfig::duration);
    t.Field("exitDuration", &TimeScaleConfig::exitDuration).Min(0);
}

void TimeScaleConfig::ComputeTotals() {
    totalTransitionDuration = initTransitionDuration + transitionDuration;
    // Reads the sum from the line above, so the order matters. Transitions of 0.1 and 0.2, a hold
    // of 1 and an exit of 1.5 give 2.8.
    totalDuration = duration < 0.0f ? -1.0f : totalTransitionDuration + duration + exitDuration;
}

}  // namespace Grimhollow::Config
