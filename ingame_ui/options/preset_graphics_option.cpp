/*
 * Turns a graphics preset level into six stored settings, applies them to the running game and
 * keeps the preset row in step with them. Choosing a level stores it, writes its table, applies
 * the result, refreshes the dependent rows and saves. In the other direction, a change the user
 * makes in one of those rows marks the preset as Custom and leaves the settings alone. Start-up
 * uses the same static functions without needing a row. The stored options are the shared state
 * throughout: values are written there first and applied from there.
 */
#include "ingame_ui/options/preset_graphics_option.h"

#include <algorithm>
#include <string>

#include "core/cameras/headset_camera.h"
#include "core/save/save_game_data.h"
#include "ingame_ui/options/abstract_preset_option.h"
#include "ingame_ui/options/graphics_options.h"
#include "ingame_ui/options/option_selector.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

using Save::AnisotropicFiltering;
using Save::PresetGraphicsLevel;
using Save::ShadowQuality;

namespace {
// One value for each setting a preset controls. A new field also needs a setter call in
// ApplySettings and an apply call in ApplyAllCurrentGraphicsSettings.
struct Preset {
    int renderScale;
    // Goes through MSAAOption::MsaaEnumToInt before it is stored, so this is the converter's input
    // and not the stored number.
    int msaaSamples;
    ShadowQuality shadows;
    bool postProcessing;
    bool ssao;
    AnisotropicFiltering anisotropic;
};

// A null result doubles as the test for Custom in ApplySettings, ShowStoredLevel and Start. A
// level added to the enum without a case here is therefore treated as Custom.
const Preset* PresetFor(PresetGraphicsLevel level) {
    // Static, so the returned pointers stay valid after the call. Neighbouring levels can share
    // values: from Low to Medium the render scale stays 100 while the samples go from 2 to 4 and
    // post-processing comes on.
    static const Preset potato{70, 1, ShadowQuality::Disabled, false, false, AnisotropicFiltering::Disable};
    static const Preset low{100, 2, ShadowQuality::Low, false, false, AnisotropicFiltering::Disable};
    static const Preset medium{100, 4, ShadowQuality::Medium, true, false, AnisotropicFiltering::Enable};
    static const Preset high{120, 4, ShadowQuality::High, true, true, AnisotropicFiltering::ForceEnable};
    static const Preset ultra{140, 8, ShadowQuality::Ultra, true, true, AnisotropicFiltering::ForceEnable};
    switch (level) {
        case PresetGraphicsLevel::Potato:
            return &potato;
        case PresetGraphicsLevel::Low:
            return &low;
        case PresetGraphicsLevel::Medium:
            return &medium;
        case PresetGraphicsLevel::High:
            return &high;
        case PresetGraphicsLevel::Ultra:
            return &ultra;
        default:
            return nullptr;
    }
}

const char* LevelName(PresetGraphicsLevel level) {
    switch (level) {
        case PresetGraphicsLevel::Potato:
            return "Potato";
        case PresetGraphicsLevel::Low:
            return "Low";
        case PresetGraphicsLevel::Medium:
            return "Medium";
        case PresetGraphicsLevel::High:
            return "High";
        case PresetGraphicsLevel::Ultra:
            return "Ultra";
        default:
            return PresetGraphicsOption::CUSTOM_TEXT;
    }
}
}  // namespace

void PresetGraphicsOption::Describe(Smeltry::TypeBuilder<PresetGraphicsOption>& t) {
    t.Field("optionSelector", &PresetGraphicsOption::optionSelector);
    t.Field("presetOptions", &PresetGraphicsOption::presetOptions);
}

// High, for example, stores scale 120, 4 samples, High shadows, post-processing and SSAO on, and
// ForceEnable. For Custom the writing is skipped, but the apply call still runs on what is stored.
void PresetGraphicsOption::ApplySettings(PresetGraphicsLevel level) {
    if (const Preset* preset = PresetFor(level)) {
        Save::OptionsData& options = StoredOptions();
        options.SetRenderScalePercentage(preset->renderScale);
        options.SetMsaa(MSAAOption::MsaaEnumToInt(preset->msaaSamples));
        options.SetShadowQuality(preset->shadows);
        options.SetPostProcessing(preset->postProcessing);
        options.SetSsao(preset->ssao);
        options.SetAnisotropicFiltering(preset->anisotropic);
    }
    ApplyAllCurrentGraphicsSettings();
}

void PresetGraphicsOption::ApplyAllCurrentGraphicsSettings() {
    const Save::OptionsData& options = StoredOptions();
    RenderScaleOption::ApplySettings(static_cast<float>(options.RenderScalePercentage()));
    MSAAOption::ApplySettings(options.Msaa());
    ShadowQualityOption::ApplySettings(options.ShadowQuality());
    // Receives no value, unlike its neighbours, so the option has to be stored before this call.
    Core::Cameras::HeadsetCamera::RefreshPostProcessingSettings();
    SSAOOption::ApplySettings(options.Ssao());
    AnisotropicFilteringOption::ApplySettings(options.AnisotropicFiltering());
}

void PresetGraphicsOption::ApplyAtStartup(const std::vector<std::string>& commandLineArgs) {
    // Matches a whole argument; one that merely contains the text does not count.
    if (std::find(commandLineArgs.begin(), commandLineArgs.end(),
                  Save::OptionsData::GRAPHICS_SAFE_MODE_ARG) != commandLineArgs.end()) {
        // ApplySettings does not store the level, so it is set here; otherwise the row would go on
        // showing the old one.
        StoredOptions().SetPresetGraphicsLevel(PresetGraphicsLevel::Potato);
        ApplySettings(PresetGraphicsLevel::Potato);
        // A new game is still being set up here and is written as soon as it is.
        if (Save::SaveGameData::Instance()->IsLoaded()) SaveOptions();
        // ApplySettings has already applied everything stored, so falling through would do the
        // work twice.
        return;
    }
    ApplyAllCurrentGraphicsSettings();
}

void PresetGraphicsOption::OnEnable() {
    // Before Start has filled the selector there is nothing to select in; Start shows the level
    // itself the first time.
    if (isInitialised) ShowStoredLevel();
    // Clearing first keeps a repeated enable from subscribing twice to the same row.
    rowSubscriptions.Clear();
    for (const Smeltry::Ref<AbstractPresetOption>& row : presetOptions) {
        if (AbstractPresetOption* option = row.Get())
            rowSubscriptions.Add(
                option->OnUserChangedValue.Subscribe(this, &PresetGraphicsOption::SetToCustom));
    }
}

void PresetGraphicsOption::OnDisable() {
    // While the page is hidden, changes in the rows no longer turn the preset into Custom.
    rowSubscriptions.Clear();
}

void PresetGraphicsOption::ShowStoredLevel() {
    OptionSelector* selector = optionSelector.Get();
    if (selector == nullptr) return;
    const PresetGraphicsLevel stored = StoredOptions().PresetGraphicsLevel();
    if (PresetFor(stored) == nullptr) {
        // Custom is not among the selector's choices, so it can be shown as text but not selected.
        selector->SetText(CUSTOM_TEXT);
    } else {
        selector->SetCurrent(stored);
    }
}

void PresetGraphicsOption::Start() {
    if (isInitialised) return;
    if (OptionSelector* selector = optionSelector.Get()) {
        OptionSelector::GuiConfig<PresetGraphicsLevel> config;
        config.ShowText = true;
        config.GetText = [](const PresetGraphicsLevel& level) { return std::string(LevelName(level)); };
        // The list order is the stepping order, from lowest to highest.
        selector->Init<PresetGraphicsLevel>(
            config, [this](PresetGraphicsLevel level) { ApplyLevel(level); },
            {PresetGraphicsLevel::Potato, PresetGraphicsLevel::Low, PresetGraphicsLevel::Medium,
             PresetGraphicsLevel::High, PresetGraphicsLevel::Ultra});
        // A stored Custom stands on Medium, so one step either way picks the level next to it.
        if (PresetFor(StoredOptions().PresetGraphicsLevel()) == nullptr) {
            selector->SetCurrent(PresetGraphicsLevel::Medium);
            // Comes after SetCurrent so that Custom, not Medium, is the last text written to the
            // row.
            selector->SetText(CUSTOM_TEXT);
        } else {
            selector->SetCurrent(StoredOptions().PresetGraphicsLevel());
        }
    }
    isInitialised = true;
}

// The settings are stored before the rows refresh, so the rows read the new values. Saving comes
// last and once, covering the level and its settings together.
void PresetGraphicsOption::ApplyLevel(PresetGraphicsLevel level) {
    StoredOptions().SetPresetGraphicsLevel(level);
    ApplySettings(level);
    for (const Smeltry::Ref<AbstractPresetOption>& row : presetOptions) {
        if (AbstractPresetOption* option = row.Get()) option->RefreshUiElement();
    }
    SaveOptions();
}

// The other settings keep their values: after High, a render scale changed by hand leaves shadows,
// SSAO and the rest as High set them.
void PresetGraphicsOption::SetToCustom() {
    StoredOptions().SetPresetGraphicsLevel(PresetGraphicsLevel::Custom);
    if (OptionSelector* selector = optionSelector.Get()) selector->SetText(CUSTOM_TEXT);
    SaveOptions();
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
