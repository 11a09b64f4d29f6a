#pragma once

#include <memory>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Text;
}  // namespace Smeltry
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Arcade {

// The end of the arcade tutorial: its name and title, then continue, which the between-levels
// decisions follow with the first arcade level.
class ArcadeTutorialSummarySequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeTutorialSummarySequence, Smeltry::Cogwork)

  public:
    static constexpr float BUTTONS_ACTIVATIONS_DELAY = 0.3f;

    ArcadeTutorialSummarySequence();
    ~ArcadeTutorialSummarySequence() override;
    static void Describe(Smeltry::TypeBuilder<ArcadeTutorialSummarySequence>& t);

    // Shows the screen at once, plays its script, waits for continue and fades out.
    Smeltry::Task<> ExecuteAsync();
    void HandleContinuePressed();

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::CanvasGroup> buttonCanvasGroup;
    Smeltry::Ref<Smeltry::Text> mainTitleText;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Button> continueTimerButton;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::SequencedAnimation> tutorialSuccessAnimation;
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
