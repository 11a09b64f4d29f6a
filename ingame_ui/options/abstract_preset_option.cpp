/*
 * Shared behaviour of the option rows that edit stored settings. A slider row has one path for
 * changes: the step buttons only move the slider, and the slider's change event updates the text
 * and stores the value. A selector row builds its choices once and then selects the stored one.
 * Refreshing goes the other way, from the stored value to the control.
 */
#include "ingame_ui/options/abstract_preset_option.h"

#include <cmath>

#include <fmt/format.h>

#include "core/save/options_data.h"
#include "core/save/save_game_data.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ingame_ui/options/option_selector.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

Save::OptionsData& StoredOptions() {
    return Save::SaveGameData::Instance()->OptionsData();
}

void SaveOptions() {
    Save::SaveGameData::Instance()->Save();
}

void AbstractOptionSlider::Describe(Smeltry::TypeBuilder<AbstractOptionSlider>& t) {
    t.Field("slider", &AbstractOptionSlider::slider);
    t.Field("buttonIncrement", &AbstractOptionSlider::buttonIncrement);
    t.Field("leftButton", &AbstractOptionSlider::leftButton);
    t.Field("rightButton", &AbstractOptionSlider::rightButton);
    t.Field("valueText", &AbstractOptionSlider::valueText);
}

void AbstractOptionSlider::OnEnable() {
    // Refresh before subscribing, so that moving the slider to its stored value is not heard as a
    // change by the player.
    RefreshUiElement();
    Smeltry::Slider* bar = slider.Get();
    if (bar == nullptr) return;
    if (Smeltry::Button* left = leftButton.Get()) {
        leftClicked =
            left->onClick.Add(this, [this] { slider->SetValue(slider->value() - buttonIncrement); });
    }
    if (Smeltry::Button* right = rightButton.Get()) {
        rightClicked =
            right->onClick.Add(this, [this] { slider->SetValue(slider->value() + buttonIncrement); });
    }
    sliderChanged = bar->onValueChanged.Add(this, [this](float value) { HandleSliderChanged(value); });
}

// Drops what OnEnable added, so reopening the row does not handle each click twice.
void AbstractOptionSlider::OnDisable() {
    leftClicked = {};
    rightClicked = {};
    sliderChanged = {};
}

void AbstractOptionSlider::HandleSliderChanged(float value) {
    SetValueText(value);
    // A refresh while the row is enabled also raises this event; the comparison keeps it from
    // storing and saving a value that is already stored.
    if (!Smeltry::Mathf::Approximately(TheValue(), value)) SetTheValue(value);
}

void AbstractOptionSlider::RefreshUiElement() {
    Smeltry::Slider* bar = slider.Get();
    if (bar == nullptr) return;
    bar->SetValue(TheValue());
    // Reads the slider back, so the text shows the value it really holds.
    SetValueText(bar->value());
}

void AbstractOptionSlider::ShowValueText(const std::string& text) {
    if (Smeltry::Text* shown = valueText.Get()) shown->SetText(text);
}

void AbstractOptionSlider::SetValueText(float value) {
    // 0.35 gives "+35%", 0 gives "+0%" and -0.2 gives "-20%", whose sign comes from the number. A
    // tie goes to the even side: 0.125 shows 12.
    const int percent = Smeltry::Mathf::RoundToIntHalfToEven(value * 100.0f);
    ShowValueText(percent >= 0 ? fmt::format("+{0}%", percent) : fmt::format("{0}%", percent));
}

void AbstractPresetSelectorOption::Describe(Smeltry::TypeBuilder<AbstractPresetSelectorOption>& t) {
    t.Field("optionSelector", &AbstractPresetSelectorOption::optionSelector);
}

void AbstractPresetSelectorOption::OnEnable() {
    RefreshUiElement();
}

void AbstractPresetSelectorOption::Start() {
    if (isSelectorBuilt) return;
    isSelectorBuilt = true;
    InitSelector();
    // The stored choice can be selected properly only once the selector is filled, so the refresh
    // is repeated after InitSelector.
    RefreshUiElement();
}

void AbstractPresetSelectorOption::RefreshUiElement() {
    if (OptionSelector* selector = optionSelector.Get()) selector->SetCurrent(OptionValue());
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
