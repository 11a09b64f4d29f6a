/*
 * Declares the target time read-out of the mission summary. Call Hide, then Init with the run's
 * figures, and then play the animation from GetShowAnimation, which depends on what Init decided.
 */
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

namespace Grimhollow::Gameplay::UI::LevelSummary {

// The mission's target time, until a run has beaten it once; with a sticker when this run did.
class MissionSummaryTargetTimeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryTargetTimeIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionSummaryTargetTimeIndicator>& t);

    void Init(const Grimhollow::LevelSummary::MissionSummaryInfo& info);
    // Fetch it after each Init: Init puts a new animation in place, and a pointer taken earlier
    // keeps the old one.
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const { return showAnimation; }
    void Hide();

    Smeltry::Ref<Smeltry::Text> timeLabelText;
    Smeltry::Ref<Smeltry::Text> timeValueText;
    Smeltry::Ref<Smeltry::CanvasGroup> completeSticker;
    // Both colours start as white, so success and failure look alike until the scene sets them.
    Smeltry::Color achievedColor = Smeltry::Color::white();
    Smeltry::Color notAchievedColor = Smeltry::Color::white();

  private:
    // Empty until the first Init.
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
