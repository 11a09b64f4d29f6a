#pragma once

#include <memory>

#include "engine/event/subscriptions.h"
#include "engine/math/gradient.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class Image;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
struct CoolShotInfo;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay {
class MissionTimerService;
class TimeService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::UI {

// The mission clock on the HUD: the game-time clock, a fill for the running slow-motion transition,
// a bar and a percentage for how slow time runs, and a pulse when a cool shot triggers.
class CurrentMissionTimeDisplay : public Smeltry::Cogwork,
                                  public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(CurrentMissionTimeDisplay, Smeltry::Cogwork)

  public:
    CurrentMissionTimeDisplay();
    ~CurrentMissionTimeDisplay() override;
    static void Describe(Smeltry::TypeBuilder<CurrentMissionTimeDisplay>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleCssFinish(bool fromNodeLeft);

    const VORN::Tween::SequencedAnimation* PulseAnimation() const { return pulseAnimation.get(); }
    const VORN::Tween::SequencedAnimation* ZoomOutAnimation() const { return zoomOutAnimation.get(); }

    Smeltry::Ref<Smeltry::Text> timeText;
    Smeltry::Ref<Smeltry::Text> overlayText;
    Smeltry::Ref<Smeltry::Text> timeScaleText;
    Smeltry::Ref<Smeltry::Image> timerFill;
    Smeltry::Ref<Smeltry::Image> timeScaleBarFill;
    Smeltry::Gradient timerFillGradient;
    Smeltry::Gradient timeScaleBarFillGradient;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateTimeScaleText();

    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<TimeService> timeService;
    // The service whose cool-shot events this clock listens to, so a second injection of the same
    // one does not subscribe it twice.
    Smeltry::Ref<CoolShots::CoolShotService> heardCoolShots;
    Smeltry::Subscriptions coolShotSubscriptions;
    std::shared_ptr<VORN::Tween::SequencedAnimation> pulseAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> zoomOutAnimation;
};

}  // namespace Grimhollow::Gameplay::UI
