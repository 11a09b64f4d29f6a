#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/button.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"

namespace Grimhollow::Core::UI {
class GrimhollowMenuButton;
}

namespace Grimhollow::Hub::Calibration {

// One language of the language question, named in its own words.
class LanguageButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LanguageButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LanguageButton>& t);

    // The argument is not used: the button names its own language, in that language.
    void SetText(const std::string& ignored);
    Smeltry::Event<>& OnClick();

    Smeltry::Ref<Core::UI::GrimhollowMenuButton> button;
    std::string language;
    Smeltry::Event<const std::string&> OnHighlighted;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Subscriptions buttonStates;
};

// The language question. The sequence holds it but never asks it: pointing at a language switches
// the game to it at once, and any click ends the question.
class LanguageCalibrationStep : public AbstractCalibrationSequenceStep {
    SMELTRY_TYPE(LanguageCalibrationStep, AbstractCalibrationSequenceStep)

  public:
    static void Describe(Smeltry::TypeBuilder<LanguageCalibrationStep>& t);

    void RefreshButtonPage();
    void PageLeft();
    void PageRight();
    // Makes `language` the current one; a language the facility lacks is an argument error.
    static void ApplyLanguage(const std::string& language);

    Smeltry::Ref<LanguageButton> languageButtonTemplate;
    Smeltry::Ref<Smeltry::Button> leftButton;
    Smeltry::Ref<Smeltry::Button> rightButton;
    int buttonsPerPage = 4;
    std::vector<Smeltry::Ref<LanguageButton>> languageButtons;

  protected:
    void Start() override;
    Smeltry::Task<> PerformCalibrationStep() override;

  private:
    void RemoveListeners();

    Smeltry::Subscriptions languageListeners;
    Smeltry::Subscriptions pagingListeners;
    std::vector<std::string> languages;
    bool hasLanguageBeenSelected = false;
    int currentIndex = 0;
};

}  // namespace Grimhollow::Hub::Calibration
