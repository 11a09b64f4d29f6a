/*
 * Carries out the awaited part of three questions with two buttons each. A step subscribes to its
 * buttons, sleeps until a click has set its flag, then copies the choice into the save's options,
 * and the base class goes on to fade the panel out. The click handlers touch only the step's own
 * fields; the options are written after the wait.
 */
#include "hub/calibration/calibration_steps.h"

#include "core/save/save_game_data.h"
#include "engine/async/waits.h"

namespace Grimhollow::Hub::Calibration {

namespace {

// Returns the live record, so a setter called on it changes what the sequence later saves.
Save::OptionsData& StepOptions() {
    return Save::SaveGameData::Instance()->OptionsData();
}

}  // namespace

void PrimaryHandCalibrationStep::Describe(Smeltry::TypeBuilder<PrimaryHandCalibrationStep>& t) {
    t.Field("leftHandButton", &PrimaryHandCalibrationStep::leftHandButton);
    t.Field("rightHandButton", &PrimaryHandCalibrationStep::rightHandButton);
}

// Called by the click handlers. The first click drops both subscriptions, so a second one cannot
// change the answer while the panel fades out.
void PrimaryHandCalibrationStep::Select(Platform::HandType hand) {
    selectedHand = hand;
    hasHandBeenSelected = true;
    clicks.Clear();
}

// At least one of the buttons must be set, or nothing can end the wait. The flag is not cleared
// afterwards, so a step object is good for one question: a second run would not wait and would
// store the former answer.
Smeltry::Task<> PrimaryHandCalibrationStep::PerformCalibrationStep() {
    if (Smeltry::Button* left = leftHandButton.Get())
        clicks.Add(left->onClick.Add(this, [this] { Select(Platform::HandType::Left); }));
    if (Smeltry::Button* right = rightHandButton.Get())
        clicks.Add(right->onClick.Add(this, [this] { Select(Platform::HandType::Right); }));
    co_await Smeltry::WaitUntil([this] { return hasHandBeenSelected; });
    StepOptions().SetDominantHand(selectedHand);
}

void SittingOrStandingCalibrationStep::Describe(Smeltry::TypeBuilder<SittingOrStandingCalibrationStep>& t) {
    t.Field("sittingButton", &SittingOrStandingCalibrationStep::sittingButton);
    t.Field("standingButton", &SittingOrStandingCalibrationStep::standingButton);
}

void SittingOrStandingCalibrationStep::Select(Save::BodyPosition position) {
    selectedBodyPosition = position;
    hasBodyPositionBeenSelected = true;
    clicks.Clear();
}

// Works as the hand question does, with the same single use of its flag.
Smeltry::Task<> SittingOrStandingCalibrationStep::PerformCalibrationStep() {
    if (Smeltry::Button* sitting = sittingButton.Get())
        clicks.Add(sitting->onClick.Add(this, [this] { Select(Save::BodyPosition::Sitting); }));
    if (Smeltry::Button* standing = standingButton.Get())
        clicks.Add(standing->onClick.Add(this, [this] { Select(Save::BodyPosition::Standing); }));
    co_await Smeltry::WaitUntil([this] { return hasBodyPositionBeenSelected; });
    StepOptions().SetBodyPosition(selectedBodyPosition);
}

void SubtitlesCalibrationStep::Describe(Smeltry::TypeBuilder<SubtitlesCalibrationStep>& t) {
    t.Field("onButton", &SubtitlesCalibrationStep::onButton);
    t.Field("offButton", &SubtitlesCalibrationStep::offButton);
}

Smeltry::Task<> SubtitlesCalibrationStep::PerformCalibrationStep() {
    // Unlike the Select methods above, this leaves the listeners in place, so a further click
    // before the wait resumes replaces the choice. It is copied into both handlers because the
    // local itself is gone once the coroutine ends.
    const auto choose = [this](bool enabled) {
        subtitlesEnabled = enabled;
        hasSubtitlesBeenSelected = true;
    };
    if (Smeltry::Button* on = onButton.Get()) clicks.Add(on->onClick.Add(this, [choose] { choose(true); }));
    if (Smeltry::Button* off = offButton.Get())
        clicks.Add(off->onClick.Add(this, [choose] { choose(false); }));
    co_await Smeltry::WaitUntil([this] { return hasSubtitlesBeenSelected; });
    StepOptions().SetSubtitlesEnabled(subtitlesEnabled);
    // The listeners go once the answer is stored, before the fade-out begins.
    clicks.Clear();
}

}  // namespace Grimhollow::Hub::Calibration
