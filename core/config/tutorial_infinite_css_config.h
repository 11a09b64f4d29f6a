#pragma once

#include "core/config/basic_css_config.h"

namespace Grimhollow::Config {

// The tutorial's endless slow motion, and how fast it lets go when the tutorial ends it.
class TutorialInfiniteCssConfig : public BasicCssConfig {
    SMELTRY_TYPE(TutorialInfiniteCssConfig, BasicCssConfig)

  public:
    float ExitTransitionDuration() const { return exitTransitionDuration; }

    static void Describe(Smeltry::TypeBuilder<TutorialInfiniteCssConfig>& t) {
        t.Field("exitTransitionDuration", &TutorialInfiniteCssConfig::exitTransitionDuration);
    }

  private:
    float exitTransitionDuration = 1.2f;
};

}  // namespace Grimhollow::Config
