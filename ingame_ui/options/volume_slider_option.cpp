/*
 * Keeps a slider, its percentage label and two step buttons in line with one stored volume, chosen
 * by the parameter id of the rtpc. Enabling reads the stored volume into the slider and
 * subscribes; disabling drops the subscriptions. The step buttons only move the slider, so a click
 * and a drag both reach HandleValueChanged, where the sound, the label and the save are updated.
 */
#include "ingame_ui/options/volume_slider_option.h"

#include <optional>

#include <fmt/format.h>

#include "core/config/wise_ids.h"
#include "core/save/options_data.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ingame_ui/options/abstract_preset_option.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

namespace {
namespace Parameters = WiseIds::GAME_PARAMETERS;

// The stored volume a game parameter stands for; null for a parameter no volume belongs to.
std::optional<float> VolumeFor(std::uint32_t parameter, const Save::OptionsData& options) {
    switch (parameter) {
        case Parameters::VOLUME_MASTER:
            return options.MasterVolume();
        case Parameters::VOLUME_MUSIC:
            return options.MusicVolume();
        case Parameters::VOLUME_SFX:
            return options.SfxVolume();
        case Parameters::VOLUME_VO:
            return options.VoiceoverVolume();
        default:
            return std::nullopt;
    }
}

// The counterpart of VolumeFor: a parameter added to one switch needs its case in the other, or it
// would be shown and not stored, or stored and not shown.
void StoreVolume(std::uint32_t parameter, Save::OptionsData& options, float value) {
    switch (parameter) {
        case Parameters::VOLUME_MASTER:
            options.SetMasterVolume(value);
            break;
        case Parameters::VOLUME_MUSIC:
            options.SetMusicVolume(value);
            break;
        case Parameters::VOLUME_SFX:
            options.SetSfxVolume(value);
            break;
        case Parameters::VOLUME_VO:
            options.SetVoiceoverVolume(value);
            break;
        default:
            break;
    }
}
}  // namespace

void VolumeSliderOption::Describe(Smeltry::TypeBuilder<VolumeSliderOption>& t) {
    t.Field("rtpc", &VolumeSliderOption::rtpc);
    t.Field("slider", &VolumeSliderOption::slider);
    t.Field("buttonIncrement", &VolumeSliderOption::buttonIncrement);
    t.Field("leftButton", &VolumeSliderOption::leftButton);
    t.Field("rightButton", &VolumeSliderOption::rightButton);
    t.Field("percentageValueText", &VolumeSliderOption::percentageValueText);
}

void VolumeSliderOption::OnEnable() {
    Smeltry::Slider* bar = slider.Get();
    if (bar == nullptr) return;
    // Shown without notifying: opening the menu writes nothing.
    if (const std::optional<float> volume = VolumeFor(rtpc.ParameterId(), StoredOptions())) {
        bar->SetValueWithoutNotify(*volume);
    }
    // Read from the slider and not from the stored volume, so the label is also filled when the
    // parameter has none.
    SetText(bar->value());
    if (Smeltry::Button* left = leftButton.Get()) {
        // With the default increment of 0.1, a slider at 0.5 is asked to go to 0.4.
        leftClicked =
            left->onClick.Add(this, [this] { slider->SetValue(slider->value() - buttonIncrement); });
    }
    if (Smeltry::Button* right = rightButton.Get()) {
        rightClicked =
            right->onClick.Add(this, [this] { slider->SetValue(slider->value() + buttonIncrement); });
    }
    valueChanged = bar->onValueChanged.Add(this, [this](float value) { HandleValueChanged(value); });
}

void VolumeSliderOption::OnDisable() {
    leftClicked = {};
    rightClicked = {};
    valueChanged = {};
}

void VolumeSliderOption::SetText(float value) {
    if (Smeltry::Text* text = percentageValueText.Get()) {
        // The value is a fraction: 0.7 shows as 70%. Exact halves go to the even number, so 0.125
        // becomes 12.5 and shows as 12%.
        text->SetText(fmt::format("{0}%", Smeltry::Mathf::RoundToIntHalfToEven(value * 100.0f)));
    }
}

void VolumeSliderOption::HandleValueChanged(float value) {
    rtpc.Set(value);
    SetText(value);
    // Must come before SaveOptions, or the file would be written with the previous volume.
    StoreVolume(rtpc.ParameterId(), StoredOptions(), value);
    SaveOptions();
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
