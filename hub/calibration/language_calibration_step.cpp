/*
 * Lets the player choose a language from pages of buttons, where pointing at a button already
 * switches the game to its language and a click only ends the question. LanguageButton passes its
 * menu button's highlight on together with its language name, and the step's listener hands that
 * to ApplyLanguage. Start labels the buttons and connects the highlights; PerformCalibrationStep
 * adds the clicks and the paging, then waits. Both kinds of language listener share one list, so a
 * single call removes them.
 */
#include "hub/calibration/language_calibration_step.h"

#include <algorithm>

#include "core/ui/grimhollow_menu_button.h"
#include "core/ui/grimhollow_menu_button_visualizer.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Hub::Calibration {

void LanguageButton::Describe(Smeltry::TypeBuilder<LanguageButton>& t) {
    t.Field("button", &LanguageButton::button);
    t.Field("language", &LanguageButton::language);
}

void LanguageButton::Start() {
    Core::UI::GrimhollowMenuButton* menuButton = button.Get();
    if (menuButton == nullptr) return;
    // Adds the language name to the plain highlight event, so a listener knows which button was
    // meant.
    buttonStates.Add(menuButton->OnHighlighted.Add(this, [this] { OnHighlighted.Invoke(language); }));
}

void LanguageButton::OnDestroy() {
    // The handler captures this object, so it must not stay connected after the object is gone.
    buttonStates.Clear();
}

// Uses the button without a null check; callers make sure first that it is set, as
// PerformCalibrationStep does.
Smeltry::Event<>& LanguageButton::OnClick() {
    return button->onClick;
}

// The label depends on `language` alone: a button for "French" looks up "Menus/French" and passes
// "French" as the second argument.
void LanguageButton::SetText(const std::string& /*ignored*/) {
    const std::string text = Utils::LocalizationUtils::GetTranslation("Menus/" + language, language);
    Core::UI::GrimhollowMenuButton* menuButton = button.Get();
    Core::UI::GrimhollowMenuButtonVisualizer* visualizer =
        menuButton != nullptr ? menuButton->Visualizer() : nullptr;
    if (visualizer == nullptr) return;
    // Both states get the same text, so pointing at the button does not change its label.
    visualizer->SetDefaultText(text);
    visualizer->SetHoverText(text);
    visualizer->ToNormal();
}

void LanguageCalibrationStep::Describe(Smeltry::TypeBuilder<LanguageCalibrationStep>& t) {
    t.Field("languageButtonTemplate", &LanguageCalibrationStep::languageButtonTemplate);
    t.Field("leftButton", &LanguageCalibrationStep::leftButton);
    t.Field("rightButton", &LanguageCalibrationStep::rightButton);
    t.Field("buttonsPerPage", &LanguageCalibrationStep::buttonsPerPage);
    t.Field("languageButtons", &LanguageCalibrationStep::languageButtons);
}

// The name is checked before anything changes, so a refused language leaves the current one in
// force.
void LanguageCalibrationStep::ApplyLanguage(const std::string& language) {
    const std::vector<std::string>& known = Utils::LocalizationUtils::GetAllLanguages();
    if (std::find(known.begin(), known.end(), language) == known.end())
        throw Smeltry::ArgumentException(language + " is not an available language");
    Smeltry::LocalizationManager::SetCurrentLanguage(language);
}

void LanguageCalibrationStep::Start() {
    languages = Utils::LocalizationUtils::GetAllLanguages();
    for (const Smeltry::Ref<LanguageButton>& held : languageButtons) {
        LanguageButton* button = held.Get();
        if (button == nullptr) continue;
        button->SetText(button->language);
        // Connected from Start on, so a highlight changes the language even before the question is
        // asked.
        languageListeners.Add(
            button->OnHighlighted.Add(this, [](const std::string& language) { ApplyLanguage(language); }));
    }
    if (LanguageButton* original = languageButtonTemplate.Get()) original->GetTrellin()->SetActive(false);
    RefreshButtonPage();
}

// Shows the buttons from `currentIndex` up to one page further. With seven buttons, three a page
// and index 3, buttons 3 to 5 show; left shows as 3 > 0, and right as 3 + 3 < 7.
void LanguageCalibrationStep::RefreshButtonPage() {
    const int count = static_cast<int>(languageButtons.size());
    for (int i = 0; i < count; ++i) {
        if (LanguageButton* button = languageButtons[i].Get())
            button->GetTrellin()->SetActive(currentIndex <= i && i < currentIndex + buttonsPerPage);
    }
    if (Smeltry::Button* left = leftButton.Get()) left->GetTrellin()->SetActive(currentIndex > 0);
    if (Smeltry::Button* right = rightButton.Get())
        right->GetTrellin()->SetActive(currentIndex + buttonsPerPage < count);
}

void LanguageCalibrationStep::PageLeft() {
    // Held at 0, so a press on the first page stays there.
    currentIndex = std::max(0, currentIndex - buttonsPerPage);
    RefreshButtonPage();
}

void LanguageCalibrationStep::PageRight() {
    // Stops when no button lies beyond this page: with seven buttons, three a page, index 3 moves
    // on to 6, but at 6 the sum 9 is past the end and nothing changes.
    if (currentIndex + buttonsPerPage >= static_cast<int>(languageButtons.size())) return;
    currentIndex += buttonsPerPage;
    RefreshButtonPage();
}

void LanguageCalibrationStep::RemoveListeners() {
    // Takes the highlight listeners away along with the clicks, so pointing at another button
    // after the choice no longer changes the language.
    languageListeners.Clear();
}

Smeltry::Task<> LanguageCalibrationStep::PerformCalibrationStep() {
    for (const Smeltry::Ref<LanguageButton>& held : languageButtons) {
        LanguageButton* button = held.Get();
        // The inner button is checked too, because OnClick reads through it.
        if (button == nullptr || button->button.Get() == nullptr) continue;
        languageListeners.Add(button->OnClick().Add(this, [this] {
            // The language is not set here: the last highlight has already applied it.
            hasLanguageBeenSelected = true;
            RemoveListeners();
        }));
    }
    // Cleared first so that a second run does not connect the paging twice and turn two pages per
    // click.
    pagingListeners.Clear();
    if (Smeltry::Button* left = leftButton.Get())
        pagingListeners.Add(left->onClick.Add(this, [this] { PageLeft(); }));
    if (Smeltry::Button* right = rightButton.Get())
        pagingListeners.Add(right->onClick.Add(this, [this] { PageRight(); }));
    co_await Smeltry::WaitUntil([this] { return hasLanguageBeenSelected; });
}

}  // namespace Grimhollow::Hub::Calibration
