#pragma once

#include <memory>
#include <string>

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
namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Gameplay::UI::LevelSummary {
class MissionSummaryAdrenalineTimeIndicator;
class MissionSummaryTimeIndicator;
}  // namespace Grimhollow::Gameplay::UI::LevelSummary
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Arcade {

class ArcadeSummaryCurrentScoreIndicator;
class ArcadeSummaryDelayedScoreIndicator;

// The between-levels screen of one completed arcade level: the level's name, time and rank, the
// countdown left, the bonus and the points the level adds, revealed by a script that the action
// button speeds up. It logs one line a level ("Arcade level summary: level 1, time 01:05.250, rank
// S, points 61500") and waits for continue.
class ArcadeLevelSummarySequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeLevelSummarySequence, Smeltry::Cogwork)

  public:
    static constexpr float INDICATOR_INTERSTITIAL_DELAY = 0.5f;
    static constexpr float BUTTONS_ACTIVATIONS_DELAY = 0.3f;
    static constexpr float ANIMATION_ACCELERATION = 5.0f;
    static constexpr const char* BONUS_SUFFIX = "%";

    ArcadeLevelSummarySequence();
    ~ArcadeLevelSummarySequence() override;
    static void Describe(Smeltry::TypeBuilder<ArcadeLevelSummarySequence>& t);

    // Shows the level that `summary` records as the run's `levelNumber`th, with the points it adds,
    // then waits for continue and hides the screen.
    Smeltry::Task<> ExecuteAsync(const LevelSummary::MissionSummaryInfo& summary,
                                 const Save::ArcadeModeSessionData& run, int levelNumber, int points);
    void HandleContinuePressed();
    bool IsContinuePressed() const { return isContinuePressed; }
    bool IsAccelerated() const { return isAccelerated; }
    // Whether the screen's script is playing.
    bool IsRevealing() const;
    // The line the screen logs for a level.
    static std::string InfoLine(int levelNumber, float time, const std::string& rank, int points);

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<Smeltry::CanvasGroup> buttonCanvasGroup;
    Smeltry::Ref<Smeltry::Text> mainTitleText;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::CanvasGroup> rankMarkerContainer;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryAdrenalineTimeIndicator> adrenalineTimeIndicator;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryTimeIndicator> missionTimeText;
    Smeltry::Ref<ArcadeSummaryDelayedScoreIndicator> remainingTimeIndicator;
    Smeltry::Ref<ArcadeSummaryDelayedScoreIndicator> scoreBonusIndicator;
    Smeltry::Ref<ArcadeSummaryCurrentScoreIndicator> currentScoreIndicator;
    Smeltry::Ref<Smeltry::Button> continueButton;
    Utils::VellumDropdowns::WiseSwitch adrenalineTimeSwitch;
    Utils::VellumDropdowns::WiseSwitch adrenalineNullSwitch;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HideElements();
    void SetAdrenalineSwitch();
    void BuildSuccessAnimation(bool withBonus);

    std::shared_ptr<VORN::Tween::SequencedAnimation> successAnimation;
    bool isAccelerated = false;
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
