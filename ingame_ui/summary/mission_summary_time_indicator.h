#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}
namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}

namespace Grimhollow::Gameplay::UI::LevelSummary {

// The run's time: shown on the real clock first, then counted down to the game clock's time, so
// the player sees what slow motion saved.
class MissionSummaryTimeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryTimeIndicator, Smeltry::Cogwork)

  public:
    static constexpr float kTextChangeDuration = 2.0f;

    static void Describe(Smeltry::TypeBuilder<MissionSummaryTimeIndicator>& t);

    void Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info);
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetTextChangeAnimation() const {
        return textChangeAnimation;
    }
    void Hide();

    Smeltry::Ref<Smeltry::Text> timeText;

  protected:
    void Awake() override;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> textChangeAnimation;
    float time = 0.0f;
    float unscaledTime = 0.0f;
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
