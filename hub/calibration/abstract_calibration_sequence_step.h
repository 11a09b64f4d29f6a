#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Canvas;
class CanvasGroup;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class UIFadeAnimation;
}

namespace Grimhollow::Hub::Calibration {

// One question panel of the first-run questions: its canvas is off until the question runs; then
// the panel fades in headed with its number, waits for the player's answer, stores it and fades out.
class AbstractCalibrationSequenceStep : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractCalibrationSequenceStep, Smeltry::Cogwork)

  public:
    static constexpr const char* QUESTION_TEXT_LOCALIZATION_ID = "Menus/Question #";

    static void Describe(Smeltry::TypeBuilder<AbstractCalibrationSequenceStep>& t);

    // The whole question, headed with `questionNumber`.
    Smeltry::Task<> ExecuteAsync(int questionNumber);
    // Writes the header again in the current language.
    void RefreshTranslation();

    int QuestionNumberIndex() const { return questionNumberIndex; }

    Smeltry::Ref<Smeltry::Canvas> canvas;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Text> questionText;
    float fadeTime = 0.5f;

  protected:
    void Awake() override;
    void OnDestroy() override;

    // Shows the choices, waits for the player's choice and stores it in the save's options.
    virtual Smeltry::Task<> PerformCalibrationStep() = 0;

  private:
    std::shared_ptr<VORN::Tween::UIFadeAnimation> fadeInAnimation;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> fadeOutAnimation;
    int questionNumberIndex = 0;
};

}  // namespace Grimhollow::Hub::Calibration
