/*
 * Asks the calibration questions one at a time, each starting after the one before has faded out,
 * and writes the save when the last is answered. The object switches itself off in Awake and is
 * switched on by ExecuteAsync. The steps put their answers into the same options record that is
 * saved here.
 */
#include "hub/calibration/calibration_sequence.h"

#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "hub/calibration/calibration_steps.h"
#include "hub/calibration/language_calibration_step.h"
#include "hub/calibration/skin_tone_calibration_step.h"

namespace Grimhollow::Hub::Calibration {

void CalibrationSequence::Describe(Smeltry::TypeBuilder<CalibrationSequence>& t) {
    t.Field("primaryHandCalibrationStep", &CalibrationSequence::primaryHandCalibrationStep);
    t.Field("sittingOrStandingCalibrationStep", &CalibrationSequence::sittingOrStandingCalibrationStep);
    t.Field("skinToneCalibrationStep", &CalibrationSequence::skinToneCalibrationStep);
    t.Field("subtitleCalibrationStep", &CalibrationSequence::subtitleCalibrationStep);
    t.Field("languageCalibrationStep", &CalibrationSequence::languageCalibrationStep);
}

void CalibrationSequence::Awake() {
    // The tone buttons are built before the object goes inactive, so that work is done ahead of
    // the question.
    if (auto* tone = skinToneCalibrationStep.Get()) tone->BuildButtons();
    GetTrellin()->SetActive(false);
}

Smeltry::Task<> CalibrationSequence::ExecuteAsync() {
    GetTrellin()->SetActive(true);
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Read once for both blocks below, so one run is wholly the long or wholly the short form.
    const bool calibrated = save->OptionsData().HasBeenCalibrated();
    // Raised only for steps that are set, so the numbers have no gaps: sitting or standing is
    // question 3 for a new player and question 1 for a returning one.
    int questionNumber = 1;
    if (!calibrated) {
        if (auto* hand = primaryHandCalibrationStep.Get()) co_await hand->ExecuteAsync(questionNumber++);
        if (auto* tone = skinToneCalibrationStep.Get()) co_await tone->ExecuteAsync(questionNumber++);
    }
    if (auto* body = sittingOrStandingCalibrationStep.Get()) co_await body->ExecuteAsync(questionNumber++);
    if (!calibrated) {
        if (auto* subtitles = subtitleCalibrationStep.Get())
            co_await subtitles->ExecuteAsync(questionNumber++);
    }
    // Set before Save so that the flag reaches the file together with the answers.
    save->OptionsData().SetHasBeenCalibrated(true);
    save->Save();
}

}  // namespace Grimhollow::Hub::Calibration
