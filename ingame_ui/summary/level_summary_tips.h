#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class Text;
}
namespace VORN::Tween {
class SequencedAnimation;
}
namespace Grimhollow::Config {
class TipsConfig;
}

namespace Grimhollow::LevelSummary {

// The help line under the summary's buttons: a random tip, faded to the next every
// `textChangeDelay` seconds for as long as the screen lives. The same tip may come twice in a row.
class LevelSummaryTips : public Smeltry::Cogwork {
    SMELTRY_TYPE(LevelSummaryTips, Smeltry::Cogwork)

  public:
    static constexpr float FADE_DURATION = 0.2f;

    LevelSummaryTips();
    ~LevelSummaryTips() override;
    static void Describe(Smeltry::TypeBuilder<LevelSummaryTips>& t);

    void ChangeText();
    // A new tip at once, without the fade, for a change of language.
    void RefreshTranslation();

    Smeltry::Ref<Config::TipsConfig> tipsConfig;
    Smeltry::Ref<Smeltry::Text> helpText;
    float textChangeDelay = 15.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetRandomTip();

    VORN::Utils::Timer timer{0.0f};
    std::shared_ptr<VORN::Tween::SequencedAnimation> hideShowAnimation;
};

}  // namespace Grimhollow::LevelSummary
