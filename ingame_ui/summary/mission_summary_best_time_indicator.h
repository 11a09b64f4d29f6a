#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class CanvasGroup;
class Text;
}  // namespace Smeltry
namespace VORN::Tween {
class AbstractAnimation;
}
namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}
namespace Grimhollow::ShootingRange {
class AbstractShootingRangeCourse;
}

namespace Grimhollow::Gameplay::UI::LevelSummary {

// The best time standing after the run, marked as new when the run set it. The shooting range
// shows a course's best through it too, in the course's own unit.
class MissionSummaryBestTimeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryBestTimeIndicator, Smeltry::Cogwork)

  public:
    static constexpr const char* DPS_UNIT_TEXT = " DPS";
    static constexpr const char* kUnknownCourseTypeMessage = "Unknown course type.";

    static void Describe(Smeltry::TypeBuilder<MissionSummaryBestTimeIndicator>& t);

    void Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info);
    void Init(const ShootingRange::AbstractShootingRangeCourse& course, float value, bool hasNewBest);
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }
    void Hide();

    Smeltry::Ref<Smeltry::Text> timeLabelText;
    Smeltry::Ref<Smeltry::Text> timeValueText;
    Smeltry::Ref<Smeltry::CanvasGroup> newSticker;
    Smeltry::Color newBestTimeColor = Smeltry::Color::white();

  protected:
    void Awake() override;

  private:
    void ShowValue(bool isNewBest);

    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
