/*
 * Drives the option rows as a player would, by clicking their buttons or moving their sliders, and
 * checks the result in up to four places: the row's text, the options record in memory, the save
 * file, and the render pipeline or audio engine. Each test wires its rows on an inactive object
 * and then activates it, so the refs are set before the rows start. The fixture gives each test a
 * new game and a pipeline of its own, so the expected starting texts are new-game values unless
 * the test stores something first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/ui/slider.h"
#include "ingame_ui/options/graphics_options.h"
#include "ingame_ui/options/options_test_support.h"
#include "ingame_ui/options/preset_graphics_option.h"
#include "ingame_ui/options/volume_slider_option.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
namespace {

using Save::AnisotropicFiltering;
using Save::PresetGraphicsLevel;
using Save::ShadowQuality;

using OptionSelectorTest = Testing::OptionsFixture;

// Pins down what the rows rely on: SetCurrent only moves the selection and never calls the apply
// callback, while a button click does both. With A, B, C, B the value B selects index 3, C moves
// to index 2, and the unknown Z leaves the selection on C.
TEST_F(OptionSelectorTest, StepsWrapBothWaysAndSettingTheCurrentValueNeverApplies) {
    Smeltry::Trellin* row = MakeInactive("Row");
    OptionSelector* selector = MakeSelector(row);
    row->SetActive(true);
    std::vector<std::string> applied;
    OptionSelector::GuiConfig<std::string> config;
    config.ShowText = true;
    config.GetTranslation = false;
    config.GetText = [](const std::string& v) { return v; };
    selector->SetCurrent(std::string("B"));  // before Init: nothing
    selector->Init<std::string>(config, [&](std::string v) { applied.push_back(v); }, {"A", "B", "C", "B"});
    selector->SetCurrent(std::string("B"));
    EXPECT_EQ(selector->CurrentIndex(), 3);  // the last match
    selector->SetCurrent(std::string("C"));
    selector->SetCurrent(std::string("Z"));
    EXPECT_EQ(selector->optionText->text(), "C");
    EXPECT_TRUE(applied.empty());

    // From index 2 the first step right reaches 3 (B) and the second wraps to 0 (A). The step left
    // wraps back to 3 (B), which gives the applied list B, A, B.
    selector->rightButton->onClick.Invoke();
    selector->rightButton->onClick.Invoke();
    EXPECT_EQ(selector->optionText->text(), "A");
    selector->leftButton->onClick.Invoke();
    EXPECT_EQ(applied, (std::vector<std::string>{"B", "A", "B"}));

    // A shorter list keeps the index where it can.
    selector->Init<std::string>(config, nullptr, {"X", "Y"});
    // The selection was on index 3, which a list of two cannot hold, so it falls back to the last
    // entry, index 1. The null callback shows that Init accepts a selector with nothing to apply.
    EXPECT_EQ(selector->optionText->text(), "Y");
}

class RenderScaleSliderTest : public Testing::OptionsFixture {
  protected:
    // Builds the row on an inactive object and leaves it inactive, so a test can still change the
    // stored options before the row reads them.
    RenderScaleOption* MakeRow() {
        Smeltry::Trellin* object = MakeInactive("RenderScale");
        auto* row = object->AddComponent<RenderScaleOption>();
        row->slider = MakeSlider(object, 70.0f, 140.0f, true);
        // In slider units, which here are whole percent: one click moves 120 to 130.
        row->buttonIncrement = 10.0f;
        row->leftButton =
            Smeltry::Trellin::Create("Left", object->GetTransform())->AddComponent<Smeltry::Button>();
        row->rightButton =
            Smeltry::Trellin::Create("Right", object->GetTransform())->AddComponent<Smeltry::Button>();
        row->valueText =
            Smeltry::Trellin::Create("Value", object->GetTransform())->AddComponent<Smeltry::Text>();
        return row;
    }
};

// A new game stores 120, so two clicks of 10 reach the slider's maximum of 140, and the pipeline
// receives that as the factor 1.4. A third click cannot move the slider, so it must not write a
// save either.
TEST_F(RenderScaleSliderTest, OpeningWritesNothingAndAStepAtTheEndStoresNothing) {
    RenderScaleOption* row = MakeRow();
    row->GetTrellin()->SetActive(true);
    EXPECT_EQ(row->valueText->text(), "120%");
    EXPECT_FALSE(SaveWritten());
    row->rightButton->onClick.Invoke();
    row->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().RenderScalePercentage(), 140);
    EXPECT_FLOAT_EQ(pipeline->renderScale(), 1.4f);
    // SaveWritten only looks for the file, so the file left by the first two clicks has to go
    // before the third click can be judged.
    ForgetSave();
    row->rightButton->onClick.Invoke();
    EXPECT_FALSE(SaveWritten());
}

// A slider row over a plain value, with the base's own text.
class HeightRow final : public AbstractOptionSlider {
    SMELTRY_TYPE(HeightRow, AbstractOptionSlider)

  public:
    // Nothing to describe: the test sets its fields directly.
    static void Describe(Smeltry::TypeBuilder<HeightRow>&) {}
    float TheValue() const override { return stored; }
    void SetTheValue(float value) override { stored = value; }
    // Stands where the real rows use the options record, so this row touches no save data.
    float stored = 0.0f;
};

// The slider runs from -1 to 1 and the text shows its value times 100 with a sign. Zero counts as
// positive and reads "+0%".
TEST_F(RenderScaleSliderTest, TheDefaultSliderTextIsASignedPercentage) {
    // The fixture registers the game's own types; this one exists only in the test, so it is
    // registered here before a component of it is added.
    Smeltry::TypeRegistry::Instance().Register<HeightRow>();
    Smeltry::Trellin* object = MakeInactive("Height");
    auto* row = object->AddComponent<HeightRow>();
    row->slider = MakeSlider(object, -1.0f, 1.0f, false);
    row->valueText = Smeltry::Trellin::Create("Value", object->GetTransform())->AddComponent<Smeltry::Text>();
    object->SetActive(true);
    // Each value differs from the one before it, so every SetValue is a real change that refreshes
    // the text.
    for (const auto& [value, shown] :
         std::vector<std::pair<float, std::string>>{{0.05f, "+5%"}, {0.0f, "+0%"}, {-0.1f, "-10%"}}) {
        row->slider->SetValue(value);
        EXPECT_EQ(row->valueText->text(), shown);
    }
}

class PresetGraphicsOptionTest : public Testing::OptionsFixture {
  protected:
    // Call it after storing whatever the rows should open with, since activating the menu makes
    // them read the options. All rows hang under one inactive menu, so the preset's list of rows
    // is complete before any of them starts.
    void Build() {
        Smeltry::Trellin* menu = MakeInactive("Video");
        Smeltry::Trellin* presetObject = Smeltry::Trellin::Create("Preset", menu->GetTransform());
        preset = presetObject->AddComponent<PresetGraphicsOption>();
        preset->optionSelector = MakeSelector(presetObject);
        Smeltry::Trellin* scaleObject = Smeltry::Trellin::Create("RenderScale", menu->GetTransform());
        scale = scaleObject->AddComponent<RenderScaleOption>();
        scale->slider = MakeSlider(scaleObject, 70.0f, 140.0f, true);
        scale->valueText =
            Smeltry::Trellin::Create("Value", scaleObject->GetTransform())->AddComponent<Smeltry::Text>();
        Smeltry::Trellin* msaaObject = Smeltry::Trellin::Create("Msaa", menu->GetTransform());
        msaa = msaaObject->AddComponent<MSAAOption>();
        // The slider holds an index and not a sample count: 3 stands for 8 samples, as the Ultra
        // test shows.
        msaa->slider = MakeSlider(msaaObject, 0.0f, 3.0f, true);
        msaa->valueText =
            Smeltry::Trellin::Create("Value", msaaObject->GetTransform())->AddComponent<Smeltry::Text>();
        Smeltry::Trellin* anisoObject = Smeltry::Trellin::Create("Anisotropic", menu->GetTransform());
        aniso = anisoObject->AddComponent<AnisotropicFilteringOption>();
        aniso->optionSelector = MakeSelector(anisoObject);
        // The preset reaches the other rows through this list; the tests expect a preset step to
        // change their texts, and a change in one of them to turn the preset to Custom.
        preset->presetOptions = {Smeltry::Ref<AbstractPresetOption>(scale),
                                 Smeltry::Ref<AbstractPresetOption>(msaa),
                                 Smeltry::Ref<AbstractPresetOption>(aniso)};
        menu->SetActive(true);
        RunFrames(1);  // the rows build their selectors on their first frame
    }
    PresetGraphicsOption* preset = nullptr;
    RenderScaleOption* scale = nullptr;
    MSAAOption* msaa = nullptr;
    AnisotropicFilteringOption* aniso = nullptr;
};

// Covers both directions between the preset and its rows. One step right from High picks Ultra,
// which changes the record, the three row texts and the pipeline together. Moving one row by hand
// then changes only the level's name to Custom, and the other values stay as Ultra set them.
TEST_F(PresetGraphicsOptionTest, UltraShowsItsValuesAndMovingTheScaleByHandMakesItCustom) {
    Build();
    EXPECT_EQ(preset->optionSelector->optionText->text(), "High");
    preset->optionSelector->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().PresetGraphicsLevel(), PresetGraphicsLevel::Ultra);
    EXPECT_EQ(scale->valueText->text(), "140%");
    EXPECT_EQ(msaa->valueText->text(), "8X");
    EXPECT_EQ(aniso->optionSelector->optionText->text(), "FULLY ENABLED");
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Ultra");
    EXPECT_EQ(pipeline->msaaSampleCount(), 8);

    // Ultra left the scale at 140, so 100 is a real change made outside the preset row.
    scale->slider->SetValue(100.0f);
    EXPECT_EQ(Options().PresetGraphicsLevel(), PresetGraphicsLevel::Custom);
    // The number goes into the save file, so changing the enum's value would change the meaning of
    // existing saves.
    EXPECT_EQ(static_cast<int>(Options().PresetGraphicsLevel()), 256);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Custom");
    EXPECT_EQ(SavedOptions()["presetGraphicsLevel"], 256);
    // Still Ultra's index: becoming Custom resets nothing.
    EXPECT_EQ(Options().Msaa(), 3);
}

// Custom is shown as text, but the selector stands on Medium beneath it. One step right therefore
// gives High, and two steps left from there pass Medium and end on Low.
TEST_F(PresetGraphicsOptionTest, AStoredCustomOpensOnMediumSoOneStepEitherWayPicksItsNeighbour) {
    // Stored before Build, because the row reads the level when it starts.
    Options().SetPresetGraphicsLevel(PresetGraphicsLevel::Custom);
    Build();
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Custom");
    preset->optionSelector->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().PresetGraphicsLevel(), PresetGraphicsLevel::High);
    preset->optionSelector->leftButton->onClick.Invoke();
    preset->optionSelector->leftButton->onClick.Invoke();
    EXPECT_EQ(Options().PresetGraphicsLevel(), PresetGraphicsLevel::Low);
    // Low brings its own render scale of 100, so the steps applied the level's values as well as
    // its name.
    EXPECT_EQ(Options().RenderScalePercentage(), 100);
}

using GraphicsApplyTest = Testing::OptionsFixture;

// The start-up path needs no rows: the argument alone makes it store the lowest level, push each
// value to the pipeline and quality settings, and save. The test checks those three results in
// turn, so a setting that is stored but not applied, or applied but not saved, fails here.
TEST_F(GraphicsApplyTest, SafeModeStoresAndAppliesTheLowestLevelAndSavesIt) {
    PresetGraphicsOption::ApplyAtStartup({"grimhollow", "-graphics-safe-mode"});
    EXPECT_EQ(Options().PresetGraphicsLevel(), PresetGraphicsLevel::Potato);
    EXPECT_EQ(Options().RenderScalePercentage(), 70);
    EXPECT_EQ(Options().Msaa(), 0);
    EXPECT_EQ(Options().ShadowQuality(), ShadowQuality::Disabled);
    EXPECT_FALSE(Options().PostProcessing());
    EXPECT_FALSE(Options().Ssao());
    EXPECT_EQ(Options().AnisotropicFiltering(), AnisotropicFiltering::Disable);
    // 70 percent stored becomes the factor 0.7 in the pipeline.
    EXPECT_FLOAT_EQ(pipeline->renderScale(), 0.7f);
    // The stored index 0 means one sample per pixel, which is no multisampling.
    EXPECT_EQ(pipeline->msaaSampleCount(), 1);
    EXPECT_FALSE(pipeline->supportsMainLightShadows());
    EXPECT_EQ(pipeline->shadowDistance(), 0.0f);
    EXPECT_FALSE(pipeline->rendererDataList()[0].rendererFeatures[0].isActive);
    EXPECT_TRUE(pipeline->rendererDataList()[0].rendererFeatures[1].isActive);  // only "SSAO" is switched
    EXPECT_EQ(Smeltry::QualitySettings::anisotropicFiltering(), Smeltry::AnisotropicFiltering::Disable);
    const nlohmann::json saved = SavedOptions();
    // Potato is stored as -1, so code that reads the level must accept a negative number.
    EXPECT_EQ(saved["presetGraphicsLevel"], -1);
    EXPECT_EQ(saved["renderScalePercentage"], 70);
    EXPECT_EQ(saved["msaa"], 0);
    EXPECT_EQ(saved["shadowQuality"], 0);
    EXPECT_EQ(saved["postProcessing"], false);
    EXPECT_EQ(saved["ssao"], false);
    EXPECT_EQ(saved["anisotropicFiltering"], 0);
}

// High and Disabled are applied before Low on purpose: each field checked must be written by Low
// itself, so nothing left from the earlier levels can show through.
TEST_F(GraphicsApplyTest, ShadowLevelsAndSampleCountsFollowTheirTables) {
    ShadowQualityOption::ApplySettings(ShadowQuality::High);
    ShadowQualityOption::ApplySettings(ShadowQuality::Disabled);
    ShadowQualityOption::ApplySettings(ShadowQuality::Low);
    EXPECT_EQ(pipeline->mainLightShadowmapResolution(), 512);
    EXPECT_EQ(pipeline->shadowCascadeCount(), 1);
    EXPECT_EQ(pipeline->shadowDistance(), 18.0f);
    EXPECT_FALSE(pipeline->supportsSoftShadows());
    // Sample counts 1, 2, 4 and 8 map to slider indices 0 to 3. The count 16 has no index and
    // falls back to 0.
    for (const auto& [samples, index] :
         std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 0}}) {
        EXPECT_EQ(MSAAOption::MsaaEnumToInt(samples), index) << samples;
    }
}

// Values the save loader takes but no row lists: applying them at start-up or showing them in the
// rows must neither crash nor leave the pipeline outside its ranges.
TEST_F(GraphicsApplyTest, StoredValuesOutsideTheirListsNeitherCrashNorLeaveTheRanges) {
    // Each value lies outside what its row offers, above or below. The casts are needed because no
    // enumerator has these numbers.
    Options().SetPresetGraphicsLevel(static_cast<PresetGraphicsLevel>(77));
    Options().SetRenderScalePercentage(2147483647);
    Options().SetMsaa(-5);
    Options().SetShadowQuality(static_cast<ShadowQuality>(9));
    Options().SetAnisotropicFiltering(static_cast<AnisotropicFiltering>(-3));
    // With no arguments there is no safe mode, so the stored values themselves are applied. The
    // huge scale must end at 2.0 or less, and the negative multisampling index must give one
    // sample.
    PresetGraphicsOption::ApplyAtStartup({});
    EXPECT_LE(pipeline->renderScale(), 2.0f);
    EXPECT_EQ(pipeline->msaaSampleCount(), 1);

    Smeltry::Trellin* menu = MakeInactive("Video");
    auto* preset =
        Smeltry::Trellin::Create("Preset", menu->GetTransform())->AddComponent<PresetGraphicsOption>();
    preset->optionSelector = MakeSelector(preset->GetTrellin());
    auto* aniso =
        Smeltry::Trellin::Create("Aniso", menu->GetTransform())->AddComponent<AnisotropicFilteringOption>();
    aniso->optionSelector = MakeSelector(aniso->GetTrellin());
    auto* shadows =
        Smeltry::Trellin::Create("Shadows", menu->GetTransform())->AddComponent<ShadowQualityOption>();
    shadows->optionSelector = MakeSelector(shadows->GetTrellin());
    menu->SetActive(true);
    RunFrames(1);
    // An unknown level reads as Custom, while an unknown filtering value shows the DISABLED entry.
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Custom");
    EXPECT_EQ(aniso->optionSelector->optionText->text(), "DISABLED");
    // The stored 9 matches no entry, yet one step right stores Low, so the row recovers to a
    // listed value with a single click.
    shadows->optionSelector->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().ShadowQuality(), ShadowQuality::Low);
}

class VolumeSliderOptionTest : public Testing::OptionsFixture {};

TEST_F(VolumeSliderOptionTest, EveryChangeSetsTheParameterStoresTheVolumeAndSaves) {
    // The test reads the parameter back from the audio engine, so it waits until the engine is
    // running.
    ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 20));
    // Set on the record before the row opens; this alone writes no file, as the check after
    // opening confirms.
    Options().SetMasterVolume(0.75f);
    Smeltry::Trellin* object = MakeInactive("Master");
    auto* row = object->AddComponent<VolumeSliderOption>();
    // The parameter id tells the row which volume it controls; nothing else here links it to the
    // master volume.
    row->rtpc.parameterId = WiseIds::GAME_PARAMETERS::VOLUME_MASTER;
    row->slider = MakeSlider(object, 0.0f, 1.0f, false);
    row->leftButton =
        Smeltry::Trellin::Create("Left", object->GetTransform())->AddComponent<Smeltry::Button>();
    row->rightButton =
        Smeltry::Trellin::Create("Right", object->GetTransform())->AddComponent<Smeltry::Button>();
    row->percentageValueText =
        Smeltry::Trellin::Create("Value", object->GetTransform())->AddComponent<Smeltry::Text>();
    object->SetActive(true);
    EXPECT_EQ(row->percentageValueText->text(), "75%");
    EXPECT_FALSE(SaveWritten());

    row->rightButton->onClick.Invoke();
    // No increment is set on this row, so this also fixes its default step at 0.1: 0.75 becomes
    // 0.85.
    EXPECT_FLOAT_EQ(Options().MasterVolume(), 0.85f);
    // A parameter that was never set has no value, and -1 then fails the comparison.
    EXPECT_FLOAT_EQ(Smeltry::AudioEngine::RTPCValue(WiseIds::GAME_PARAMETERS::VOLUME_MASTER).value_or(-1.0f),
                    0.85f);
    EXPECT_EQ(row->percentageValueText->text(), "85%");
    EXPECT_TRUE(SaveWritten());
    ForgetSave();
    row->slider->SetValue(0.5f);  // a drag: every change writes
    EXPECT_TRUE(SaveWritten());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
