/*
 * Plays the visualiser's transitions and danger colour in fixed frames and reads the global shader
 * values back by name. The frame counts are chosen around the ends and middles of the animations,
 * so a change to a duration or to the strength's share moves the expected results.
 */
#include "scoring/coolshots/cool_shot_service_visualiser.h"

#include <gtest/gtest.h>

#include "engine/render/shader.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Gameplay::CoolShots {
namespace {

class CoolShotServiceVisualiserTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        // 1/64 is exact in binary floating point, so 64 frames add up to exactly 1 s.
        s.frameDelta = 1.0f / 64.0f;
        return s;
    }
    void TearDown() override {
        // The instance goes before the reset so that its animations cannot write afterwards. The
        // reset is needed because the globals and statics outlive the test.
        visualiser.reset();
        CoolShotServiceVisualiser::ResetShader();
        EngineFixture::TearDown();
    }
    static float Global(const char* name) {
        return Smeltry::Shader::GetGlobalFloat(Smeltry::Shader::PropertyToID(name));
    }

    std::unique_ptr<CoolShotServiceVisualiser> visualiser = std::make_unique<CoolShotServiceVisualiser>();
};

TEST_F(CoolShotServiceVisualiserTest, FromRestTheSphereClosesAndTheStrengthIsFullAfterAThird) {
    EXPECT_EQ(Global("SlowMo_Radius"), CoolShotServiceVisualiser::DRAW_DISTANCE);
    EXPECT_EQ(Global("SlowMo_Alpha"), 0.0f);
    visualiser->TransitionIn({1.0f, 2.0f, 3.0f}, 1.0f);
    EXPECT_EQ(Smeltry::Shader::GetGlobalVector(Smeltry::Shader::PropertyToID("SlowMo_CenterPosition")),
              glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    RunFrames(16);
    EXPECT_GT(Global("SlowMo_Radius"), 0.0f);
    EXPECT_LT(Global("SlowMo_Radius"), 200.0f);
    EXPECT_LT(Global("SlowMo_Alpha"), 1.0f);
    // 16 + 7 = 23 frames are 0.359 s, just past the 0.35 s rise; 22 frames would be 0.344 s, still
    // short of it.
    RunFrames(7);
    EXPECT_FLOAT_EQ(Global("SlowMo_Alpha"), 1.0f) << "35 % of the transition";
    EXPECT_EQ(Global("SlowMo_Contrast"), 0.0f) << "no flash before the sphere has closed";
    // 23 + 41 = 64 frames, the full second the sphere takes.
    RunFrames(41);
    EXPECT_EQ(Global("SlowMo_Radius"), 0.0f);
    // 9 frames are about 0.14 s, the middle of the 0.28 s flash, where the contrast peaks.
    RunFrames(9);
    EXPECT_GT(Global("SlowMo_Contrast"), 0.0f) << "the flash once the sphere has closed";
}

TEST_F(CoolShotServiceVisualiserTest, APartStrengthRisesWithoutTheSphereAndAFullOneOnlyFlashes) {
    // Sets up a strength left part-way with the sphere already closed, the state that makes the
    // transition skip the sphere.
    CoolShotServiceVisualiser::UpdateSlowMoAlpha(0.4f);
    CoolShotServiceVisualiser::UpdateSphereRadius(0.0f);
    visualiser->TransitionIn({}, 1.0f);
    RunFrames(23);
    EXPECT_FLOAT_EQ(Global("SlowMo_Alpha"), 1.0f);
    EXPECT_EQ(Global("SlowMo_Radius"), 0.0f);
    RunFrames(9);
    EXPECT_GT(Global("SlowMo_Contrast"), 0.0f);
    // 9 + 32 = 41 frames are 0.64 s, well past the flash, so the contrast is back at its lower
    // bound.
    RunFrames(32);
    EXPECT_EQ(Global("SlowMo_Contrast"), 0.0f);

    visualiser->TransitionIn({}, 1.0f);
    RunFrames(9);
    EXPECT_GT(Global("SlowMo_Contrast"), 0.0f) << "at full strength, the flash alone";
}

TEST_F(CoolShotServiceVisualiserTest, TurningTheMaskInverseFlipsTheRadiusOnce) {
    CoolShotServiceVisualiser::UpdateSphereRadius(50.0f);
    CoolShotServiceVisualiser::SetInverseMask(true);
    EXPECT_EQ(Global("SlowMo_Radius"), 150.0f);
    EXPECT_EQ(Smeltry::Shader::GetGlobalInt(Smeltry::Shader::PropertyToID("SlowMo_InverseMask")), 1);
    // The second call asks for the side already set, so the radius must not flip back to 50.
    CoolShotServiceVisualiser::SetInverseMask(true);
    EXPECT_EQ(Global("SlowMo_Radius"), 150.0f);
}

TEST_F(CoolShotServiceVisualiserTest, ADangerColourAskedAgainStretchesFromWhereItStands) {
    visualiser->PlayDangerColorAnimation(2.0f);
    RunFrames(64);
    EXPECT_FLOAT_EQ(Global("SlowMo_EnvColorStrength"), 1.0f) << "the middle of 2 s";
    visualiser->PlayDangerColorAnimation(4.0f);
    RunFrames(1);
    EXPECT_GT(Global("SlowMo_EnvColorStrength"), 0.99f) << "still at its middle, now of 4 s";
    // At the middle of 4 s, 2 s or 128 frames remain. 1 + 125 = 126 of them leave a little
    // strength, and the next 4 run past the end.
    RunFrames(125);
    EXPECT_GT(Global("SlowMo_EnvColorStrength"), 0.0f);
    RunFrames(4);
    EXPECT_EQ(Global("SlowMo_EnvColorStrength"), 0.0f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::CoolShots
