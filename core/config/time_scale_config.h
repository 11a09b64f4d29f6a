#pragma once

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// One slow-motion step: down to a first time scale, on to a second, held, then back to normal.
class TimeScaleConfig {
    SMELTRY_TYPE(TimeScaleConfig, void)

  public:
    TimeScaleConfig() { ComputeTotals(); }
    TimeScaleConfig(float initTimeScale, float initTransitionDuration, float timeScale,
                    float transitionDuration, float duration, float exitDuration);

    float IntTimeScale() const { return initTimeScale; }
    float InitTransitionDuration() const { return initTransitionDuration; }
    float TimeScale() const { return timeScale; }
    float TransitionDuration() const { return transitionDuration; }
    // How long the second time scale is held; negative holds it until something else ends it.
    float Duration() const { return duration; }
    float ExitDuration() const { return exitDuration; }
    // The whole step's length, or -1 for a step held without end.
    float TotalDuration() const { return totalDuration; }
    float TotalTransitionDuration() const { return totalTransitionDuration; }

    // The totals are worked out from the authored values, never authored themselves.
    void OnAfterDeserialize() { ComputeTotals(); }

    static void Describe(Smeltry::TypeBuilder<TimeScaleConfig>& t);

  private:
    void ComputeTotals();

    float initTimeScale = 0.05f;
    float initTransitionDuration = 0.0f;
    float timeScale = 0.25f;
    float transitionDuration = 0.0f;
    float duration = 0.0f;
    float exitDuration = 1.5f;
    float totalDuration = 0.0f;
    float totalTransitionDuration = 0.0f;
};

}  // namespace Grimhollow::Config
