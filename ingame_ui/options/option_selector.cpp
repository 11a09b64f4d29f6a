/*
 * Steps through a list of type-erased values and shows the current one as text, colour or sprite.
 * Both buttons move currentIndex and end in Apply, which redraws and then calls the row's
 * callback. SetCurrentAny moves the index and redraws without that callback, so showing a stored
 * value does not count as a change. Until Init has filled the list, stepping and redrawing do
 * nothing.
 */
#include "ingame_ui/options/option_selector.h"

#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

void OptionSelector::Describe(Smeltry::TypeBuilder<OptionSelector>& t) {
    t.Field("leftButton", &OptionSelector::leftButton);
    t.Field("rightButton", &OptionSelector::rightButton);
    t.Field("optionText", &OptionSelector::optionText);
    t.Field("optionBackground", &OptionSelector::optionBackground);
}

void OptionSelector::OnEnable() {
    // Subscribed on enable and dropped on disable, so repeated enabling does not add up to several
    // steps per click.
    if (Smeltry::Button* left = leftButton.Get())
        leftClicked = left->onClick.Add(this, [this] { StepLeft(); });
    if (Smeltry::Button* right = rightButton.Get())
        rightClicked = right->onClick.Add(this, [this] { StepRight(); });
    RefreshTranslation();
}

void OptionSelector::OnDisable() {
    leftClicked = {};
    rightClicked = {};
}

void OptionSelector::SetCurrentAny(const std::any& value) {
    if (!IsInitialised()) return;
    for (int i = 0; i < currentOptionCount; ++i) {
        // There is no break, so among equal entries the last one wins.
        if (equals(currentOptions[static_cast<std::size_t>(i)], value)) currentIndex = i;
    }
    shownInstead.reset();
    UpdateGui();
}

void OptionSelector::UpdateGui() {
    if (!IsInitialised()) return;
    const std::any& option = currentOptions[static_cast<std::size_t>(currentIndex)];
    Smeltry::Text* text = optionText.Get();
    Smeltry::Image* background = optionBackground.Get();
    if (text != nullptr) text->GetTrellin()->SetActive(showText);
    if (background != nullptr) background->GetTrellin()->SetActive(showBackground);
    // Replacement text takes precedence over the value's own text, while colour and sprite below
    // still follow the current value.
    if (showText && text != nullptr && shownInstead) {
        text->SetText(*shownInstead);
    } else if (showText && getText && text != nullptr) {
        std::string shown = getText(option);
        // The text doubles as a key: "High" is looked up as "Menus/High".
        if (getTranslation) shown = Utils::LocalizationUtils::GetTranslation("Menus/" + shown);
        text->SetText(std::move(shown));
    }
    if (changeBackgroundColor && getBackgroundColor && background != nullptr) {
        background->SetColor(getBackgroundColor(option));
    }
    if (changeBackgroundSprite && getBackgroundSprite && background != nullptr) {
        background->SetSprite(getBackgroundSprite(option));
    }
}

void OptionSelector::RefreshTranslation() {
    if (IsInitialised() && getText) UpdateGui();
}

void OptionSelector::SetText(const std::string& shown) {
    shownInstead = shown;
    if (Smeltry::Text* text = optionText.Get()) text->SetText(shown);
}

void OptionSelector::SetOptionBackgroundColor(const Smeltry::Color& color) {
    if (Smeltry::Image* background = optionBackground.Get()) background->SetColor(color);
}

void OptionSelector::Apply() {
    shownInstead.reset();
    UpdateGui();
    // Indexes the list without a check, so callers must test IsInitialised first, as both steps
    // do.
    if (onApplyOptionCallback) onApplyOptionCallback(currentOptions[static_cast<std::size_t>(currentIndex)]);
}

void OptionSelector::StepRight() {
    if (!IsInitialised()) return;
    // Wraps at the end: with 5 options, index 4 goes to 0.
    currentIndex = (currentIndex + 1) % currentOptionCount;
    Apply();
}

void OptionSelector::StepLeft() {
    if (!IsInitialised()) return;
    // Wraps at the start: with 5 options, index 0 goes to 4.
    currentIndex = currentIndex > 0 ? currentIndex - 1 : currentOptionCount - 1;
    Apply();
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
