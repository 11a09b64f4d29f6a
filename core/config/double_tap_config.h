#pragma once

#include "core/config/basic_css_config.h"

namespace Grimhollow::Config {

// A double tap: a second hit within the time window of the first.
class DoubleTapConfig : public BasicCssConfig {
    SMELTRY_TYPE(DoubleTapConfig, BasicCssConfig)

  public:
    float TimeWindow() const { return timeWindow; }

    static void Describe(Smeltry::TypeBuilder<DoubleTapConfig>& t) {
        t.Field("timeWindow", &DoubleTapConfig::timeWindow);
    }

  private:
    float timeWindow = 0.9f;
};

}  // namespace Grimhollow::Config
