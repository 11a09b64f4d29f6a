#pragma once

#include <vector>

#include "core/config/time_scale_config.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

// The slow motion of one kind of cool shot: the n-th shot of an unbroken chain uses step n, and
// the last step once the chain is longer.
class BasicCssConfig {
    SMELTRY_TYPE(BasicCssConfig, void)

  public:
    const std::vector<TimeScaleConfig>& TimeScaleChain() const { return timeScaleChain; }

    static void Describe(Smeltry::TypeBuilder<BasicCssConfig>& t) {
        t.Field("timeScaleChain", &BasicCssConfig::timeScaleChain);
    }

  private:
    std::vector<TimeScaleConfig> timeScaleChain;
};

}  // namespace Grimhollow::Config
