/*
 * Implements the graphics rows of the options menu. Each row reads its value from StoredOptions
 * and, on a change by the user, stores the new value, brings it into effect, notifies and saves.
 * Sliders do this in SetTheValue, while selector rows do it in the callback that InitSelector
 * hands to OptionSelector. The static ApplySettings functions touch only the engine's pipeline or
 * quality settings, so they can be called without a row and without changing what is stored.
 */
#include "ingame_ui/options/graphics_options.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/cameras/headset_camera.h"
#include "engine/math/mathf.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "ingame_ui/options/option_selector.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

using Save::AnisotropicFiltering;
using Save::ShadowQuality;

namespace {
// Toward zero, saturating for values an int cannot hold.
int TruncToInt(float value) {
    // Picks the rounding by sign: 2.9 gives 2 and -2.9 gives -2.
    return value >= 0.0f ? Smeltry::Mathf::FloorToInt(value) : Smeltry::Mathf::CeilToInt(value);
}

const char* ShadowQualityName(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Disabled:
            return "Disabled";
        case ShadowQuality::Low:
            return "Low";
        case ShadowQuality::Medium:
            return "Medium";
        case ShadowQuality::High:
            return "High";
        case ShadowQuality::Ultra:
            return "Ultra";
    }
    // Reached for a value outside the enumerators, which is then shown like the disabled level.
    return "Disabled";
}

// Shared by the on/off rows. GetTranslation keeps its default of true, so the selector uses these
// strings as translation keys under "Menus/" and does not show them directly.
OptionSelector::GuiConfig<bool> EnabledTexts() {
    OptionSelector::GuiConfig<bool> config;
    config.ShowText = true;
    config.GetText = [](const bool& on) { return std::string(on ? "ENABLED" : "DISABLED"); };
    return config;
}
}  // namespace

void RenderScaleOption::ApplySettings(float percent) {
    if (Smeltry::RenderPipelineAsset* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline()) {
        // The pipeline takes a factor, not a percentage: 80 becomes 0.8.
        pipeline->SetRenderScale(percent * 0.01f);
    }
}

float RenderScaleOption::TheValue() const {
    return static_cast<float>(StoredOptions().RenderScalePercentage());
}

void RenderScaleOption::SetTheValue(float value) {
    StoredOptions().SetRenderScalePercentage(TruncToInt(value));
    ApplySettings(value);
    NotifyUserChangedValue();
    SaveOptions();
}

void RenderScaleOption::SetValueText(float value) {
    // Ties go to the even neighbour: 82.5 is shown as 82% and 83.5 as 84%.
    ShowValueText(fmt::format("{0}%", Smeltry::Mathf::RoundToIntHalfToEven(value)));
}

int MSAAOption::SliderFloatToEnum(float value) {
    // Slider positions are not sample counts: position 3 means 8 samples. Anything outside 1 to 3
    // gives 1 sample, which is no multisampling.
    switch (TruncToInt(value)) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return 8;
        default:
            return 1;
    }
}

void MSAAOption::ApplySettings(int index) {
    if (Smeltry::RenderPipelineAsset* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline()) {
        // Takes the stored index and converts it here, so callers must not pass a sample count;
        // passing 4 would fall into the default and turn anti-aliasing off.
        pipeline->SetMsaaSampleCount(SliderFloatToEnum(static_cast<float>(index)));
    }
}

// The inverse of SliderFloatToEnum: 4 samples give index 2, which maps back to 4. Unsupported
// counts give 0, the off position.
int MSAAOption::MsaaEnumToInt(int sampleCount) {
    switch (sampleCount) {
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

float MSAAOption::TheValue() const {
    return static_cast<float>(StoredOptions().Msaa());
}

void MSAAOption::SetTheValue(float value) {
    // Truncated once, so that the stored index and the applied one are the same.
    const int index = TruncToInt(value);
    StoredOptions().SetMsaa(index);
    ApplySettings(index);
    NotifyUserChangedValue();
    SaveOptions();
}

void MSAAOption::SetValueText(float value) {
    // The same index mapping as in SliderFloatToEnum; the two have to change together.
    switch (TruncToInt(value)) {
        case 1:
            ShowValueText("2X");
            break;
        case 2:
            ShowValueText("4X");
            break;
        case 3:
            ShowValueText("8X");
            break;
        default:
            ShowValueText("DISABLED");
            break;
    }
}

void ShadowQualityOption::ApplySettings(ShadowQuality quality) {
    Smeltry::RenderPipelineAsset* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline();
    if (pipeline == nullptr) return;
    struct Level {
        bool soft;
        int resolution;
        int cascades;
        float distance;
    };
    Level level{};
    switch (quality) {
        // Returns early, so shadow map resolution and cascade count keep their earlier values;
        // each other level sets them again when it is chosen.
        case ShadowQuality::Disabled:
            pipeline->SetSupportsMainLightShadows(false);
            pipeline->SetSupportsAdditionalLightShadows(false);
            pipeline->SetSupportsSoftShadows(false);
            pipeline->SetShadowDistance(0.0f);
            return;
        // The fields are soft shadows, map resolution, cascades and distance. Low has hard shadows
        // on a single 512 map out to 18 units.
        case ShadowQuality::Low:
            level = {false, 512, 1, 18.0f};
            break;
        case ShadowQuality::Medium:
            level = {true, 1024, 2, 30.0f};
            break;
        case ShadowQuality::High:
            level = {true, 2048, 4, 30.0f};
            break;
        case ShadowQuality::Ultra:
            level = {true, 4096, 4, 50.0f};
            break;
        // An unknown level leaves the pipeline as it was, unlike Disabled, which turns shadows
        // off.
        default:
            return;
    }
    // Switched on explicitly, because an earlier choice of Disabled may have turned both off.
    pipeline->SetSupportsMainLightShadows(true);
    pipeline->SetSupportsAdditionalLightShadows(true);
    pipeline->SetSupportsSoftShadows(level.soft);
    pipeline->SetMainLightShadowmapResolution(level.resolution);
    pipeline->SetAdditionalLightsShadowmapResolution(level.resolution);
    pipeline->SetShadowCascadeCount(level.cascades);
    pipeline->SetShadowDistance(level.distance);
}

std::any ShadowQualityOption::OptionValue() const {
    // The any must hold exactly the type InitSelector uses, since the selector compares by
    // any_cast; another type would match no entry in its list.
    return StoredOptions().ShadowQuality();
}

void ShadowQualityOption::InitSelector() {
    OptionSelector* selector = optionSelector.Get();
    if (selector == nullptr) return;
    OptionSelector::GuiConfig<ShadowQuality> config;
    config.ShowText = true;
    config.GetText = [](const ShadowQuality& quality) { return std::string(ShadowQualityName(quality)); };
    // The list order is the stepping order: right from Low goes to Medium, and right from Ultra
    // wraps round to Disabled.
    selector->Init<ShadowQuality>(config,
                                  [this](ShadowQuality quality) {
                                      // The value is stored before SaveOptions runs, so that the
                                      // save includes the new choice.
                                      StoredOptions().SetShadowQuality(quality);
                                      ApplySettings(quality);
                                      NotifyUserChangedValue();
                                      SaveOptions();
                                  },
                                  {ShadowQuality::Disabled, ShadowQuality::Low, ShadowQuality::Medium,
                                   ShadowQuality::High, ShadowQuality::Ultra});
}

std::any PostProcessingOption::OptionValue() const {
    return StoredOptions().PostProcessing();
}

void PostProcessingOption::InitSelector() {
    if (OptionSelector* selector = optionSelector.Get()) {
        selector->Init<bool>(EnabledTexts(),
                             [this](bool on) {
                                 StoredOptions().SetPostProcessing(on);
                                 // This row has no ApplySettings; the camera refresh takes no
                                 // argument, so the new value has to be stored before the call.
                                 Core::Cameras::HeadsetCamera::RefreshPostProcessingSettings();
                                 NotifyUserChangedValue();
                                 SaveOptions();
                             },
                             {true, false});
    }
}

void SSAOOption::ApplySettings(bool enabled) {
    Smeltry::RenderPipelineAsset* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline();
    if (pipeline == nullptr) return;
    // Goes through every renderer of the pipeline. The features are taken by reference, so that
    // SetActive reaches the pipeline's own data and not a copy.
    for (Smeltry::RendererData& renderer : pipeline->rendererDataList()) {
        for (Smeltry::RendererFeature& feature : renderer.rendererFeatures) {
            if (feature.name == "SSAO") feature.SetActive(enabled);
        }
    }
}

std::any SSAOOption::OptionValue() const {
    return StoredOptions().Ssao();
}

void SSAOOption::InitSelector() {
    if (OptionSelector* selector = optionSelector.Get()) {
        // With two entries, a step in either direction switches to the other value.
        selector->Init<bool>(EnabledTexts(),
                             [this](bool on) {
                                 StoredOptions().SetSsao(on);
                                 ApplySettings(on);
                                 NotifyUserChangedValue();
                                 SaveOptions();
                             },
                             {true, false});
    }
}

void AnisotropicFilteringOption::ApplySettings(AnisotropicFiltering mode) {
    switch (mode) {
        case AnisotropicFiltering::Disable:
        case AnisotropicFiltering::Enable:
        case AnisotropicFiltering::ForceEnable:
            // The cast carries the number over unchanged, so the saved enum and the engine's enum
            // must keep matching values.
            Smeltry::QualitySettings::SetAnisotropicFiltering(
                static_cast<Smeltry::AnisotropicFiltering>(mode));
            return;
    }
    // A stored mode the platform has no name for leaves the texture setting as it is.
}

std::any AnisotropicFilteringOption::OptionValue() const {
    return StoredOptions().AnisotropicFiltering();
}

void AnisotropicFilteringOption::InitSelector() {
    OptionSelector* selector = optionSelector.Get();
    if (selector == nullptr) return;
    OptionSelector::GuiConfig<AnisotropicFiltering> config;
    config.ShowText = true;
    // The middle mode is labelled as partial and the forced one as full; these strings too serve
    // as translation keys.
    config.GetText = [](const AnisotropicFiltering& mode) {
        switch (mode) {
            case AnisotropicFiltering::Disable:
                return std::string("DISABLED");
            case AnisotropicFiltering::Enable:
                return std::string("PARTIALLY ENABLED");
            case AnisotropicFiltering::ForceEnable:
                return std::string("FULLY ENABLED");
        }
        // A mode outside the three is labelled as disabled, though ApplySettings would leave the
        // engine's setting alone for it.
        return std::string("DISABLED");
    };
    selector->Init<AnisotropicFiltering>(
        config,
        [this](AnisotropicFiltering mode) {
            StoredOptions().SetAnisotropicFiltering(mode);
            ApplySettings(mode);
            NotifyUserChangedValue();
            SaveOptions();
        },
        {AnisotropicFiltering::Disable, AnisotropicFiltering::Enable, AnisotropicFiltering::ForceEnable});
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
