#pragma once

#include <memory>
#include <string>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}
namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}
namespace VORN::Tween {
class ParalleledAnimation;
class SequencedAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Arcade {

class ArcadeContinueButton;

// A label and its value that fade in together.
class ArcadeSummaryBasicFadeIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeSummaryBasicFadeIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeSummaryBasicFadeIndicator>& t);

    void Init(const std::string& value);
    // The fade that shows the line, built by the last Init (null before).
    std::shared_ptr<VORN::Tween::ParalleledAnimation> GetShowAnimation() const { return showAnimation; }
    void Hide();

    Smeltry::Ref<Smeltry::Text> labelText;
    Smeltry::Ref<Smeltry::Text> valueText;

  private:
    std::shared_ptr<VORN::Tween::ParalleledAnimation> showAnimation;
};

// The second end-of-run page: the run's score, time left and spent, bonus, med packs and TP spent,
// one line after another; it posts the score to the arcade board and waits for continue.
class ArcadePointsSummarySequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadePointsSummarySequence, Smeltry::Cogwork)

  public:
    static constexpr float ANIMATION_ACCELERATION = 5.0f;
    static constexpr float BUTTON_ACTIVATION_DELAY = 1.0f;
    static constexpr const char* PERCENTAGE_SUFFIX = "%";

    ArcadePointsSummarySequence();
    ~ArcadePointsSummarySequence() override;
    static void Describe(Smeltry::TypeBuilder<ArcadePointsSummarySequence>& t);

    Smeltry::Task<> ExecuteAsync(Save::ArcadeModeSessionData& run);
    void HandleContinuePressed();
    bool IsAccelerated() const { return isAccelerated; }
    // The bonus as the page writes it: the shortest form of the number ("150%", "112.5%").
    static std::string BonusText(float percentage);

    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> pointsIndicator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> timeRemainingIndicator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> timeSpentIndicator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> multiplierIndicator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> remainingMedPacksIndicator;
    Smeltry::Ref<ArcadeSummaryBasicFadeIndicator> totalSpentTpIndicator;
    Smeltry::Ref<ArcadeContinueButton> continueButton;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildDisplayAnimation();

    std::shared_ptr<VORN::Tween::SequencedAnimation> displayAnimation;
    bool isAccelerated = false;
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
