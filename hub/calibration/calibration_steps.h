/*
 * Gives three questions the same shape on top of the shared panel: two buttons, a flag that ends
 * the wait and the value chosen. The base class calls PerformCalibrationStep between its fades,
 * and the click handlers reach that waiting coroutine through the flag.
 */
#pragma once

#include "core/platform/controller_type.h"
#include "core/save/options_data.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"

// The two-choice questions: which hand leads, sitting or standing, subtitles on or off. Each stores
// its answer in the save's options record in memory; the sequence saves once at its end.
namespace Grimhollow::Hub::Calibration {

class PrimaryHandCalibrationStep : public AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(PrimaryHandCalibrationStep, AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<PrimaryHandCalibrationStep>& t);

    // Set through the fields registered in Describe; a button left unset is skipped when the
    // listeners are added.
    Smeltry::Ref<Smeltry::Button> leftHandButton;
    Smeltry::Ref<Smeltry::Button> rightHandButton;

  protected:
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    // Records the choice, raises the flag and ends the listening; the waiting coroutine stores the
    // value afterwards.
    void Select(Platform::HandType hand);

    // Filled when the question begins and emptied by the first click.
    Smeltry::Subscriptions clicks;
    // A flag of its own is needed because `selectedHand` holds a valid hand from the start and
    // cannot show whether a click has come.
    bool hasHandBeenSelected = false;
    // Only a starting value: the click replaces it before it is stored.
    Platform::HandType selectedHand = Platform::HandType::Right;
};

class SittingOrStandingCalibrationStep : public AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(SittingOrStandingCalibrationStep, AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<SittingOrStandingCalibrationStep>& t);

    Smeltry::Ref<Smeltry::Button> sittingButton;
    Smeltry::Ref<Smeltry::Button> standingButton;

  protected:
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    void Select(Save::BodyPosition position);

    Smeltry::Subscriptions clicks;
    // Ends the wait; it stays true for the life of the object.
    bool hasBodyPositionBeenSelected = false;
    Save::BodyPosition selectedBodyPosition = Save::BodyPosition::Standing;
};

class SubtitlesCalibrationStep : public AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(SubtitlesCalibrationStep, AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<SubtitlesCalibrationStep>& t);

    Smeltry::Ref<Smeltry::Button> onButton;
    Smeltry::Ref<Smeltry::Button> offButton;

  protected:
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    // Kept until the answer has been stored, not just until the first click.
    Smeltry::Subscriptions clicks;
    bool hasSubtitlesBeenSelected = false;
    // Not an answer by itself: it is stored only after a click has set it.
    bool subtitlesEnabled = true;
};

}  // namespace Grimhollow::Hub::Calibration
