#pragma once

#include <memory>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Smeltry {
class CanvasGroup;
class Image;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class AbstractAnimation;
class SequencedAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay::MissionTasks {
class IMissionTask;
}

namespace Grimhollow::Hub {

// One task on the level summary: it pops in with a sound that says whether it is open, done, or
// done in the run just played, when its strike-through sweeps in.
class MissionSummaryScreenTaskIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionSummaryScreenTaskIndicator, Smeltry::Cogwork)

  public:
    static constexpr float STRIKETHROUGH_DELAY = 0.2f;
    static constexpr float ANIMATION_SCALE_VALUE = 1.2f;

    static void Describe(Smeltry::TypeBuilder<MissionSummaryScreenTaskIndicator>& t);

    // Asks whether the task is freshly completed, which clears the mark.
    void Init(const Gameplay::MissionTasks::IMissionTask& task);
    std::shared_ptr<VORN::Tween::AbstractAnimation> ShowAnimation() const { return showAnimation; }

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Image> rightOutline;
    Smeltry::Ref<Smeltry::Image> leftOutline;
    Smeltry::Ref<Smeltry::Image> icon;
    Smeltry::Color darkenedColor{0.4f, 0.4f, 0.4f, 1.0f};
    Smeltry::Ref<Smeltry::Trellin> strikeThrough;
    Smeltry::Ref<Smeltry::Text> taskDescriptionText;
    Utils::VellumDropdowns::WiseEvent completedSfx;
    Utils::VellumDropdowns::WiseEvent uncompletedSfx;
    Utils::VellumDropdowns::WiseEvent freshlyCompletedSfx;

  protected:
    void Awake() override;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
};

// The mission's task list on the summary screen; the summary plays the chained appearances.
class MissionTasksSummaryDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTasksSummaryDisplay, Smeltry::Cogwork)

  public:
    static constexpr float WAIT_BETWEEN_TASKS = 0.1f;

    static void Describe(Smeltry::TypeBuilder<MissionTasksSummaryDisplay>& t);

    void Init(const Config::MissionConfig* missionConfig);
    std::shared_ptr<VORN::Tween::AbstractAnimation> GetShowAnimation() const;

    std::vector<Smeltry::Ref<MissionSummaryScreenTaskIndicator>> taskIndicators;

  private:
    std::shared_ptr<VORN::Tween::SequencedAnimation> showAnimation;
};

}  // namespace Grimhollow::Hub
