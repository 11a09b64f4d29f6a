#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub::Calibration {

class PrimaryHandCalibrationStep;
class SittingOrStandingCalibrationStep;
class SkinToneCalibrationStep;
class SubtitlesCalibrationStep;
class LanguageCalibrationStep;

// The landing page's questions in order: a new player is asked for the leading hand, the skin tone,
// sitting or standing and subtitles; a player who answered before only sitting or standing. The
// answers are saved once, at the end, so a player who quits half-way is asked again from the start.
class CalibrationSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(CalibrationSequence, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CalibrationSequence>& t);

    Smeltry::Task<> ExecuteAsync();

    Smeltry::Ref<PrimaryHandCalibrationStep> primaryHandCalibrationStep;
    Smeltry::Ref<SittingOrStandingCalibrationStep> sittingOrStandingCalibrationStep;
    Smeltry::Ref<SkinToneCalibrationStep> skinToneCalibrationStep;
    Smeltry::Ref<SubtitlesCalibrationStep> subtitleCalibrationStep;
    // Held for the day languages are asked; the sequence never runs it.
    Smeltry::Ref<LanguageCalibrationStep> languageCalibrationStep;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Hub::Calibration
