/*
 * Loads scene sets from JSON given in the tests and checks two component types on them: the parsed
 * fields first, then the engine state once the scenes have loaded. The fixture writes the one
 * scene file that both sets name, and resets the static platform flags and contrast range around
 * the tests. The first test follows the whole path from content to engine, while the second stops
 * after parsing and checks defaults.
 */
#include "core/rendering/rendering_settings_scene_component.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config/config_test_support.h"
#include "core/platform/platform_utility.h"
#include "core/rendering/css_visual_settings_scene_component.h"
#include "core/rendering/oculus_xr.h"
#include "engine/async/task.h"
#include "engine/render/quality_settings.h"
#include "engine/render/shader.h"
#include "engine/xr/xr_management.h"
#include "foundation/scenes/scene_config.h"
#include "scoring/coolshots/cool_shot_service_visualiser.h"

namespace Grimhollow::Core::Rendering {
namespace {

using Gameplay::CoolShots::CoolShotServiceVisualiser;

using Tarsk::SceneMagic::SceneConfig;

// Turns the awaited load into a flag that a frame loop can poll. The flag is written through a raw
// pointer, so the caller's bool must outlive the flow.
Smeltry::Task<> LoadSet(Smeltry::Ref<SceneConfig> set, bool* finished) {
    co_await Tarsk::SceneMagic::SceneConfigExtensions::LoadScenes(set);
    *finished = true;
}

class RenderingSettingsSceneComponentTest : public Config::Testing::ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        Platform::PlatformUtility::Reset();
        Write("Game/Scenes/Quarry.smeltry", R"({"objects": [{"name": "Ground"}]})");
    }
    void TearDown() override {
        Platform::PlatformUtility::Reset();
        // This static outlives the test: without the line, the 0.2 to 0.7 range applied by the
        // first test would stay for whatever runs next in the process.
        CoolShotServiceVisualiser::contrastRange = {0.0f, 1.0f};
        ConfigFixture::TearDown();
    }
};

TEST_F(RenderingSettingsSceneComponentTest, ASetFromContentAppliesItsBlocksOnceLoaded) {
    // Enum fields are given both by name and by number: "Med" must read as FFRLevel::Med, and 1 as
    // FFRLevel::Min.
    auto* set = Load<SceneConfig>("Game/Configs/QuarrySet.asset.json", R"({"type": "SceneConfig", "fields": {
        "scenes": [{"scenePath": "Game/Scenes/Quarry"}],
        "components": [
          {"type": "RenderingSettingsSceneComponent", "fields": {"renderingSettings": {
            "quest1OverrideSettings": true, "quest2OverrideSettings": true,
            "quest1FoveationLevel": "Med", "quest2FoveationLevel": 1,
            "quest1RenderScale": 0.8, "quest2RenderScale": 1.2,
            "quest1SkinWeights": "OneBone", "quest2SkinWeights": "FourBones"}}},
          {"type": "CssVisualSettingsSceneComponent", "fields": {"contrastRange": {"from": 0.2, "to": 0.7}}}]}})");
    ASSERT_NE(set, nullptr);
    RenderingSettingsSceneComponent* rendering = nullptr;
    // The pointer's type selects the component to look for, and ASSERT ends the test before a null
    // pointer could be used.
    ASSERT_TRUE(set->TryGetComponent(rendering));
    const RenderingSettings& s = rendering->Settings();
    EXPECT_TRUE(s.quest1OverrideSettings);
    EXPECT_TRUE(s.quest2OverrideSettings);
    EXPECT_EQ(s.quest1FoveationLevel, FFRLevel::Med);
    EXPECT_EQ(s.quest2FoveationLevel, FFRLevel::Min);
    EXPECT_FLOAT_EQ(s.quest1RenderScale, 0.8f);
    EXPECT_FLOAT_EQ(s.quest2RenderScale, 1.2f);
    EXPECT_EQ(s.quest1SkinWeights, Smeltry::SkinWeights::OneBone);
    EXPECT_EQ(s.quest2SkinWeights, Smeltry::SkinWeights::FourBones);
    CssVisualSettingsSceneComponent* css = nullptr;
    ASSERT_TRUE(set->TryGetComponent(css));
    EXPECT_EQ(css->ContrastRange(), Tarsk::Utils::RangedValue(0.2f, 0.7f));

    // Both overrides are on, so this flag decides which values must arrive: Min, 1.2 and FourBones
    // rather than Med, 0.8 and OneBone. It has to be set before the load, because the settings are
    // applied in the course of it.
    Platform::PlatformUtility::SetIsOculusQuest2(true);
    // A strength left over from the last scene shows whether the effect was put back to rest.
    CoolShotServiceVisualiser::UpdateSlowMoAlpha(0.5f);
    bool finished = false;
    LoadSet(Smeltry::Ref<SceneConfig>(set), &finished).Forget(flows);
    // After one frame the 0.5 must still stand, which tells applying at the end of the load from
    // applying at its start.
    RunFrames(1);
    EXPECT_EQ(CoolShotServiceVisualiser::CurrentAlpha(), 0.5f) << "nothing before the set has loaded";
    // ASSERT, because the checks below mean nothing for a load that has not finished.
    ASSERT_TRUE(RunUntil([&] { return finished; }, 30));
    EXPECT_EQ(OculusXr::GetFoveationLevel(), static_cast<int>(FFRLevel::Min));
    EXPECT_FLOAT_EQ(Smeltry::XRSettings::eyeTextureResolutionScale(), 1.2f);
    EXPECT_EQ(Smeltry::QualitySettings::skinWeights(), Smeltry::SkinWeights::FourBones);
    EXPECT_EQ(CoolShotServiceVisualiser::contrastRange, Tarsk::Utils::RangedValue(0.2f, 0.7f));
    EXPECT_EQ(CoolShotServiceVisualiser::CurrentAlpha(), 0.0f);
    // Reads the radius back from the shader globals, so the value checked is the one handed to the
    // shaders.
    EXPECT_EQ(Smeltry::Shader::GetGlobalFloat(Smeltry::Shader::PropertyToID("SlowMo_Radius")),
              CoolShotServiceVisualiser::DRAW_DISTANCE);
}

// An empty "fields" object and an entry without "fields" must both give a component with its
// default values. The scenes are not loaded here, so nothing is applied.
TEST_F(RenderingSettingsSceneComponentTest, FieldsLeftOutKeepTheirDefaults) {
    auto* set = Load<SceneConfig>("Game/Configs/Plain.asset.json", R"({"type": "SceneConfig", "fields": {
        "scenes": [{"scenePath": "Game/Scenes/Quarry"}],
        "components": [{"type": "RenderingSettingsSceneComponent", "fields": {}},
                       {"type": "CssVisualSettingsSceneComponent"}]}})");
    ASSERT_NE(set, nullptr);
    RenderingSettingsSceneComponent* rendering = nullptr;
    ASSERT_TRUE(set->TryGetComponent(rendering));
    const RenderingSettings& s = rendering->Settings();
    EXPECT_FALSE(s.quest1OverrideSettings || s.quest2OverrideSettings);
    // The two headsets default to different foveation levels, so a mixed-up pair would fail here.
    EXPECT_EQ(s.quest1FoveationLevel, FFRLevel::Max);
    EXPECT_EQ(s.quest2FoveationLevel, FFRLevel::High);
    EXPECT_FLOAT_EQ(s.quest1RenderScale, 1.0f);
    EXPECT_EQ(s.quest2SkinWeights, Smeltry::SkinWeights::TwoBones);
    CssVisualSettingsSceneComponent* css = nullptr;
    ASSERT_TRUE(set->TryGetComponent(css));
    EXPECT_EQ(css->ContrastRange(), Tarsk::Utils::RangedValue(0.0f, 1.0f));
}

}  // namespace
}  // namespace Grimhollow::Core::Rendering
