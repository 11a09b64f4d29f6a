/*
 * Declares the graphics rows of the options menu, in two kinds. Slider rows exchange floats
 * through TheValue and SetTheValue, and selector rows offer a fixed list through InitSelector and
 * report the stored choice through OptionValue. Where a row has a static ApplySettings, it acts on
 * the engine alone and neither stores nor saves.
 */
#pragma once

#include <any>

#include "core/save/options_data.h"
#include "ingame_ui/options/abstract_preset_option.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// The render scale in percent of the eye buffers.
class RenderScaleOption : public AbstractOptionSlider {
    SMELTRY_TYPE(RenderScaleOption, AbstractOptionSlider)

  public:
    static void Describe(Smeltry::TypeBuilder<RenderScaleOption>&) {}
    // Takes percent, so 100 means a scale of 1.0.
    static void ApplySettings(float percent);

    float TheValue() const override;
    void SetTheValue(float value) override;
    void SetValueText(float value) override;
};

// Anti-aliasing, stored as a slider index: 0 off, 1 to 3 for 2, 4 and 8 samples.
class MSAAOption : public AbstractOptionSlider {
    SMELTRY_TYPE(MSAAOption, AbstractOptionSlider)

  public:
    static void Describe(Smeltry::TypeBuilder<MSAAOption>&) {}
    // Expects the slider index, not a sample count.
    static void ApplySettings(int index);
    // Turns a sample count into the slider index: 8 gives 3, and an unlisted count gives 0.
    static int MsaaEnumToInt(int sampleCount);

    float TheValue() const override;
    void SetTheValue(float value) override;
    void SetValueText(float value) override;

  private:
    static int SliderFloatToEnum(float value);
};

// Steps through five levels; each enabled level sets softness, resolution, cascades and distance
// together.
class ShadowQualityOption : public AbstractPresetSelectorOption {
    SMELTRY_TYPE(ShadowQualityOption, AbstractPresetSelectorOption)

  public:
    static void Describe(Smeltry::TypeBuilder<ShadowQualityOption>&) {}
    static void ApplySettings(Save::ShadowQuality quality);
    std::any OptionValue() const override;

  protected:
    void InitSelector() override;
};

// Has no static ApplySettings, as the change takes effect through a refresh of the headset camera.
class PostProcessingOption : public AbstractPresetSelectorOption {
    SMELTRY_TYPE(PostProcessingOption, AbstractPresetSelectorOption)

  public:
    static void Describe(Smeltry::TypeBuilder<PostProcessingOption>&) {}
    std::any OptionValue() const override;

  protected:
    void InitSelector() override;
};

// Switches only the renderer features named "SSAO".
class SSAOOption : public AbstractPresetSelectorOption {
    SMELTRY_TYPE(SSAOOption, AbstractPresetSelectorOption)

  public:
    static void Describe(Smeltry::TypeBuilder<SSAOOption>&) {}
    static void ApplySettings(bool enabled);
    std::any OptionValue() const override;

  protected:
    void InitSelector() override;
};

// Sets a global quality setting and not a property of the render pipeline, so it works without a
// current pipeline.
class AnisotropicFilteringOption : public AbstractPresetSelectorOption {
    SMELTRY_TYPE(AnisotropicFilteringOption, AbstractPresetSelectorOption)

  public:
    static void Describe(Smeltry::TypeBuilder<AnisotropicFilteringOption>&) {}
    static void ApplySettings(Save::AnisotropicFiltering mode);
    std::any OptionValue() const override;

  protected:
    void InitSelector() override;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
