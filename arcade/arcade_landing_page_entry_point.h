#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"

namespace Smeltry {
class Button;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Hub {
class SplashScreenLogoSequence;
}
namespace Grimhollow::Hub::Calibration {
class PrimaryHandCalibrationStep;
class SittingOrStandingCalibrationStep;
class SkinToneCalibrationStep;
class SubtitlesCalibrationStep;
class LanguageCalibrationStep;
}  // namespace Grimhollow::Hub::Calibration

namespace Grimhollow::Arcade {

// The arcade's tutorial question: play the arcade tutorial first, or skip it. The answer goes to
// the current arcade run.
class TutorialCalibrationStep : public Hub::Calibration::AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(TutorialCalibrationStep, Hub::Calibration::AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialCalibrationStep>& t);

    Smeltry::Ref<Smeltry::Button> playTutorialButton;
    Smeltry::Ref<Smeltry::Button> skipTutorialButton;

  protected:
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    void Choose(bool skipping);
    Smeltry::Subscriptions clicks;
    bool hasMadeSelection = false;
};

// The questions the arcade asks before its first level: only the tutorial question.
class ArcadeModeCalibrationSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeCalibrationSequence, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeModeCalibrationSequence>& t);

    Smeltry::Task<> ExecuteAsync();

    Smeltry::Ref<TutorialCalibrationStep> tutorialCalibrationStep;

  protected:
    void Awake() override;
};

// Every question the landing page asks, then the arcade's tutorial question, for a cabinet that
// stands on its own; the answers go to the current arcade run.
class ArcadeModeStandaloneCalibrationSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeStandaloneCalibrationSequence, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeModeStandaloneCalibrationSequence>& t);

    Smeltry::Task<> ExecuteAsync();

    Smeltry::Ref<Hub::Calibration::PrimaryHandCalibrationStep> primaryHandCalibrationStep;
    Smeltry::Ref<Hub::Calibration::SittingOrStandingCalibrationStep> sittingOrStandingCalibrationStep;
    Smeltry::Ref<Hub::Calibration::SkinToneCalibrationStep> skinToneCalibrationStep;
    Smeltry::Ref<Hub::Calibration::SubtitlesCalibrationStep> subtitleCalibrationStep;
    Smeltry::Ref<TutorialCalibrationStep> tutorialCalibrationStep;
    // Held for the day languages are asked; the sequence never runs it.
    Smeltry::Ref<Hub::Calibration::LanguageCalibrationStep> languageCalibrationStep;

  protected:
    void Awake() override;
};

// The arcade landing page: the logos on a process's first arcade landing, a fresh run, the
// cabinet waiting for a select press, the tutorial question, then the tutorial or the first level.
class ArcadeLandingPageEntryPoint : public Smeltry::Cogwork,
                                    public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(ArcadeLandingPageEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr float BLACKOUT_FADE_DURATION = 0.5f;
    static constexpr const char* kWaitingMessage = "Arcade cabinet waiting for a select press";

    static void Describe(Smeltry::TypeBuilder<ArcadeLandingPageEntryPoint>& t);

    void HandleLoadingScreenHidden() override;
    bool IsReceivingInput() const { return isReceivingInput; }
    bool ShouldStartGame() const { return shouldStartGame; }

    Smeltry::Ref<ArcadeModeCalibrationSequence> calibrationSequence;
    Smeltry::Ref<Hub::SplashScreenLogoSequence> splashScreenLogoSequence;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;
    Smeltry::Ref<Smeltry::Trellin> arcadeMachine;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Smeltry::Task<> LandingFlowAsync();
    bool shouldStartGame = false;
    bool isReceivingInput = false;
};

}  // namespace Grimhollow::Arcade
