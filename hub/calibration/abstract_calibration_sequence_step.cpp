/*
 * Carries out the part that all question panels share and leaves the asking itself to
 * PerformCalibrationStep. Awake prepares the two fades and hides the canvas; ExecuteAsync then
 * awaits fade-in, question and fade-out strictly in turn, so its caller resumes once the panel is
 * hidden again. The question number is kept between calls, which lets RefreshTranslation rebuild
 * the header at any later moment.
 */
#include "hub/calibration/abstract_calibration_sequence_step.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/ui_component_animation_extensions.h"
#include "foundation/tween/ui_fade_animation.h"

namespace Grimhollow::Hub::Calibration {

namespace StepFades = VORN::Tween::UIComponentAnimationExtensions;

void AbstractCalibrationSequenceStep::Describe(Smeltry::TypeBuilder<AbstractCalibrationSequenceStep>& t) {
    t.Field("canvas", &AbstractCalibrationSequenceStep::canvas);
    t.Field("canvasGroup", &AbstractCalibrationSequenceStep::canvasGroup);
    t.Field("questionText", &AbstractCalibrationSequenceStep::questionText);
    t.Field("fadeTime", &AbstractCalibrationSequenceStep::fadeTime);
    t.Method("RefreshTranslation", &AbstractCalibrationSequenceStep::RefreshTranslation);
}

// Without a canvas group both animations stay null, and ExecuteAsync then shows and hides the
// panel without fading.
void AbstractCalibrationSequenceStep::Awake() {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        fadeInAnimation =
            StepFades::Fade(group, 0.0f, 1.0f, fadeTime, &VORN::Tween::Easings::Ease::Linear::None);
        fadeOutAnimation =
            StepFades::Fade(group, 1.0f, 0.0f, fadeTime, &VORN::Tween::Easings::Ease::Linear::None);
        fadeInAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
        fadeOutAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    }
    if (Smeltry::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void AbstractCalibrationSequenceStep::OnDestroy() {
    // Either fade may still be running when the panel is destroyed, so both are stopped here.
    if (fadeInAnimation) fadeInAnimation->Abort();
    if (fadeOutAnimation) fadeOutAnimation->Abort();
}

void AbstractCalibrationSequenceStep::RefreshTranslation() {
    Smeltry::Text* text = questionText.Get();
    if (text == nullptr) return;
    // The number follows the translated text: "Question #" with index 2 reads "Question #2". Until
    // ExecuteAsync has run, the index is 0.
    text->SetText(Utils::LocalizationUtils::GetTranslation(QUESTION_TEXT_LOCALIZATION_ID) +
                  std::to_string(questionNumberIndex));
}

Smeltry::Task<> AbstractCalibrationSequenceStep::ExecuteAsync(int questionNumber) {
    // The number is stored before the header is written from it, and both come before the canvas
    // is enabled, so an old header does not show.
    questionNumberIndex = questionNumber;
    RefreshTranslation();
    if (Smeltry::Canvas* c = canvas.Get()) c->SetEnabled(true);
    if (fadeInAnimation) co_await Utils::AsyncUtils::PlayAsync(fadeInAnimation);
    co_await PerformCalibrationStep();
    if (fadeOutAnimation) co_await Utils::AsyncUtils::PlayAsync(fadeOutAnimation);
    if (Smeltry::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

}  // namespace Grimhollow::Hub::Calibration
