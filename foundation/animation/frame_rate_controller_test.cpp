/*
 * Checks the counter's arithmetic and label by feeding CountFrame chosen times, then checks how
 * the cap and visibility settings interact. The engine-wide target frame rate is read back from
 * Application, so the cap test first puts it in a known state.
 */
#include "foundation/animation/frame_rate_controller.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils {
namespace {

class FrameRateControllerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(FrameRateControllerTest, CountsFramesOverTheRefreshPeriod) {
    struct Case {
        int frames;
        float seconds;
        float fps;
        const char* label;
    };
    // Expected rates are frames over seconds: 36 / 0.5 = 72, 45 / 0.6 = 75 and 40 / 0.55 = 72.727.
    // The label keeps one decimal and drops it for a whole number.
    const Case cases[] = {
        {36, 0.5f, 72.0f, "FPS: 72"}, {45, 0.6f, 75.0f, "FPS: 75"}, {40, 0.55f, 72.727f, "FPS: 72.7"}};
    for (const Case& c : cases) {
        auto* text = Smeltry::Trellin::Create("fps")->AddComponent<Smeltry::Text>();
        // A new controller per case starts with zero totals, so no frames carry over.
        auto* fps = Smeltry::Trellin::Create("controller")->AddComponent<FrameRateController>();
        fps->SetFpsText(text);
        fps->SetShowFPS(true);
        // All but the last frame take no time, so the period is reached exactly on the last one.
        for (int i = 0; i < c.frames - 1; ++i) fps->CountFrame(0.0f);
        EXPECT_FLOAT_EQ(fps->CurrentFPS(), 0.0f);
        fps->CountFrame(c.seconds);
        EXPECT_NEAR(fps->CurrentFPS(), c.fps, 0.01f) << c.label;
        EXPECT_EQ(fps->FpsLabel(), c.label);
        EXPECT_EQ(text->text(), c.label);
    }
}

TEST_F(FrameRateControllerTest, CapAndCounterSettings) {
    auto* text = Smeltry::Trellin::Create("fps")->AddComponent<Smeltry::Text>();
    auto* fps = Smeltry::Trellin::Create("controller")->AddComponent<FrameRateController>();
    // Starts from -1 so that a cap applied too early would show up as 45.
    Smeltry::Application::SetTargetFrameRate(-1);
    fps->SetTargetFPS(45);
    EXPECT_EQ(Smeltry::Application::targetFrameRate(), -1) << "no cap while it is off";
    fps->SetEnableFrameRateCap(true);
    EXPECT_EQ(Smeltry::Application::targetFrameRate(), 45);
    fps->SetEnableFrameRateCap(false);
    EXPECT_EQ(Smeltry::Application::targetFrameRate(), 45) << "turning the cap off changes nothing else";

    fps->SetShowFPS(true);
    EXPECT_FALSE(fps->ShowFPS()) << "no text, nothing shown";
    fps->SetFpsText(text);
    EXPECT_TRUE(fps->ShowFPS());
    fps->SetShowFPS(false);
    EXPECT_FALSE(text->Enabled());
}

}  // namespace
}  // namespace Tarsk::Utils
