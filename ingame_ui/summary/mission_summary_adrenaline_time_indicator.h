/*
 * Declares the summary component for time saved in slow motion. Its texts are filled in through
 * the reflected fields, Awake turns them into an animation, and the owner calls Init for the value
 * and plays what GetShowAnimation returns.
 */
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

// The time slow motion saved the player: the real time less the game time.
class MissionSummaryAdrenalineTimeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryAdrenalineTimeIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionSummaryAdrenalineTimeIndicator>& t);

    void Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info);
    // Init does not replace this animation, so it may be fetched before or after Init, but not
    // before Awake.
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }
    void Hide();

    Smeltry::Ref<Smeltry::Text> timeLabelText;
    Smeltry::Ref<Smeltry::Text> timeValueText;

  protected:
    void Awake() override;

  private:
    // Empty until Awake has run.
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
