/*
 * Checks which values Apply writes to foveation, eye texture scale and skin weights on each
 * headset. Every case records a start-up state, moves the engine away from it and applies settings
 * that differ only in their two override flags. The recorded, displaced and override values are
 * all distinct, so the result shows which source was used.
 */
#include "core/rendering/rendering_settings.h"

#include <gtest/gtest.h>

#include "core/platform/platform_test_support.h"
#include "core/rendering/oculus_xr.h"
#include "engine/render/quality_settings.h"
#include "engine/xr/xr_management.h"

namespace Grimhollow::Core::Rendering {
namespace {

using Platform::PlatformUtility;
using Smeltry::SkinWeights;

enum class Headset { Quest1, Quest2, Pc };

class RenderingSettingsTest : public Platform::Testing::PlatformFixture {
  protected:
    // The headset runs, start-up takes its defaults (scale 0.9, unlimited weights), then a scene
    // set moves everything away from them.
    static void StartOn(Headset headset) {
        // Both flags are written each time, so no case inherits the headset of the one before; for
        // Pc both become false.
        PlatformUtility::SetIsOculusQuest1(headset == Headset::Quest1);
        PlatformUtility::SetIsOculusQuest2(headset == Headset::Quest2);
        Smeltry::XRSettings::SetEyeTextureResolutionScale(0.9f);
        Smeltry::QualitySettings::SetSkinWeights(SkinWeights::Unlimited);
        // The capture has to sit between the two groups of writes: here it records 0.9 and
        // Unlimited, while after them it would record 2.0 and TwoBones.
        RenderingSettings::CaptureDefaultState();
        OculusXr::SetFoveationLevel(static_cast<int>(FFRLevel::None));
        Smeltry::XRSettings::SetEyeTextureResolutionScale(2.0f);
        Smeltry::QualitySettings::SetSkinWeights(SkinWeights::TwoBones);
    }
};

// An override counts only on its own headset. Quest 1 with just quest 2's flag set gets 0.9 and
// Unlimited from the capture and foveation Max, although the settings carry Med and Min.
TEST_F(RenderingSettingsTest, AppliesTheRunningHeadsetsOverridesOrElseTheStartUpState) {
    struct Case {
        const char* name;
        Headset headset;
        bool quest1Override;
        bool quest2Override;
        FFRLevel foveation;
        float renderScale;
        SkinWeights skinWeights;
    };
    const Case cases[] = {
        {"quest 1 overridden", Headset::Quest1, true, false, FFRLevel::Med, 0.8f, SkinWeights::OneBone},
        {"quest 1, only quest 2 overridden", Headset::Quest1, false, true, FFRLevel::Max, 0.9f,
         SkinWeights::Unlimited},
        {"quest 2, only quest 1 overridden", Headset::Quest2, true, false, FFRLevel::High, 0.9f,
         SkinWeights::Unlimited},
        {"quest 2, both overridden", Headset::Quest2, true, true, FFRLevel::Min, 1.2f,
         SkinWeights::FourBones},
        // Foveation belongs to the headsets; elsewhere it is left as it is.
        {"pc, both overridden", Headset::Pc, true, true, FFRLevel::None, 0.9f, SkinWeights::Unlimited},
    };
    for (const Case& c : cases) {
        StartOn(c.headset);
        RenderingSettings settings;
        settings.quest1OverrideSettings = c.quest1Override;
        settings.quest2OverrideSettings = c.quest2Override;
        settings.quest1FoveationLevel = FFRLevel::Med;
        settings.quest1RenderScale = 0.8f;
        settings.quest1SkinWeights = SkinWeights::OneBone;
        settings.quest2FoveationLevel = FFRLevel::Min;
        settings.quest2RenderScale = 1.2f;
        settings.quest2SkinWeights = SkinWeights::FourBones;
        settings.Apply();
        // The case name is streamed because one loop runs all the cases, and a failure would not
        // otherwise tell which one it was.
        EXPECT_EQ(OculusXr::GetFoveationLevel(), static_cast<int>(c.foveation)) << c.name;
        EXPECT_FLOAT_EQ(Smeltry::XRSettings::eyeTextureResolutionScale(), c.renderScale) << c.name;
        EXPECT_EQ(Smeltry::QualitySettings::skinWeights(), c.skinWeights) << c.name;
    }
}

}  // namespace
}  // namespace Grimhollow::Core::Rendering
