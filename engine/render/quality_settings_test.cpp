/*
 * Checks that settings stay with their quality level, that the flag for expensive changes follows
 * the latest change, and that a new run begins with defaults. The state is static, so the tests
 * walk through several levels in sequence and each step builds on those before it.
 */
#include "engine/render/quality_settings.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using QualitySettingsTest = Testing::EngineFixture;

TEST_F(QualitySettingsTest, EachLevelKeepsItsOwnSkinWeights) {
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::TwoBones);
    QualitySettings::SetSkinWeights(SkinWeights::OneBone);
    // Level 2 has not been touched, so the change made on level 0 must not show here.
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::TwoBones);
    QualitySettings::SetSkinWeights(SkinWeights::Unlimited);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::OneBone);

    // A list with more levels keeps the old ones' settings; the new ones start at the default.
    QualitySettings::SetNames({"Quest", "Quest2", "PC", "Ultra"});
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::Unlimited);
    QualitySettings::SetQualityLevel(3);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::TwoBones);
    // With no levels at all there is still level 0 to read.
    QualitySettings::SetNames({});
    // The current level was 3; emptying the list pulls it down to 0, whose own `OneBone` survives
    // the shrinking.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::OneBone);
}

TEST_F(QualitySettingsTest, AChangeOfLevelKeepsWhetherItAppliedTheExpensiveChanges) {
    struct Case {
        int index;
        bool expensive;
    };
    // The flag alternates between cases, so a value left over from the case before would be
    // noticed.
    for (const Case& c : {Case{2, false}, Case{1, true}, Case{0, false}}) {
        QualitySettings::SetQualityLevel(c.index, c.expensive);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.index);
        EXPECT_EQ(QualitySettings::lastChangeAppliedExpensiveChanges(), c.expensive);
    }
    // The last case left the flag false, so true can only come from the plain setter.
    QualitySettings::SetQualityLevel(2);
    EXPECT_TRUE(QualitySettings::lastChangeAppliedExpensiveChanges());
}

// Quality, scene-wide rendering values and capture requests are the run's own.
TEST_F(QualitySettingsTest, ANewRunStartsFromTheDefaults) {
    // Moves every value away from its default, so that each check after the restart means
    // something.
    QualitySettings::SetQualityLevel(1, false);
    QualitySettings::SetSkinWeights(SkinWeights::FourBones);
    QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
    RenderSettings::SetFogColor(Color::red());
    ScreenCapture::CaptureScreenshot("Assets/Shot.png", 2);
    Application::Shutdown();
    Application::Initialize();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(QualitySettings::lastChangeAppliedExpensiveChanges());
    // The weights were changed on level 1, so that level is the one to read; level 0 had the
    // default all along.
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::TwoBones);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::Enable);
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(ScreenCapture::Requests().empty());
}

}  // namespace
}  // namespace Smeltry
