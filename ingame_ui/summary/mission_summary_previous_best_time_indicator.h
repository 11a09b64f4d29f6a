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

// The old best a run improved on, once the target has been beaten: together with the target
// indicator it shows the target until it is beaten, and the improvement after that.
class MissionSummaryPreviousBestTimeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryPreviousBestTimeIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionSummaryPreviousBestTimeIndicator>& t);

    void Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info);
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }
    void Hide();

    Smeltry::Ref<Smeltry::Text> timeLabelText;
    Smeltry::Ref<Smeltry::Text> timeValueText;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
