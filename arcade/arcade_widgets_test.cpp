/*
 * Checks both widgets frame by frame with a fixed frame time, so that seconds can be counted as
 * frames. The timer test runs one countdown to its end and stops another halfway, counting presses
 * through the button's onClick. The splash test samples the text's alpha over ten periods and
 * looks at its range and its smoothness.
 */
#include "arcade/arcade_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {
namespace {

// Frames of 1/8 s keep every sum of time exact.
class ArcadeWidgetsFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.frameDelta = 0.125f;
        return s;
    }
};

class ArcadeTimerButtonTest : public ArcadeWidgetsFixture {};

TEST_F(ArcadeTimerButtonTest, CountsDownFromTenAndPressesItsButtonUnlessStoppedFirst) {
    struct Case {
        const char* name;
        int stopAfterFrames;  // -1: never stopped
        int presses;
    };
    // At 1/8 s a frame, ten seconds are 80 frames, and the 40 frames of the second case are 5 s.
    for (const Case& c : {Case{"left to run out", -1, 1}, Case{"stopped at 5 s", 40, 0}}) {
        SCOPED_TRACE(c.name);
        Smeltry::Trellin* object = Smeltry::Trellin::Create(c.name);
        auto* button = object->AddComponent<Smeltry::Button>();
        auto* text = Smeltry::Trellin::Create("Seconds")->AddComponent<Smeltry::Text>();
        auto* timed = object->AddComponent<ArcadeTimerButton>();
        timed->button = button;
        timed->timerText = text;
        int presses = 0;
        Smeltry::Subscription pressing = button->onClick.Add([&presses] { ++presses; });
        timed->StartTimer();
        RunFrames(1);
        EXPECT_EQ(text->text(), "10");
        if (c.stopAfterFrames >= 0) {
            // One frame has already run since StartTimer, so one fewer brings the stop to the
            // 40th.
            RunFrames(c.stopAfterFrames - 1);
            timed->StopTimer();
        }
        // This makes 76 frames, or 9.5 s, for the countdown left alone: close to its end but short
        // of the press. The 20 frames further down take it to 12 s, well past the end.
        RunFrames(75);
        if (c.stopAfterFrames < 0) {
            EXPECT_EQ(text->text(), "1");
            EXPECT_EQ(presses, 0) << "a press before the ten seconds are up";
        }
        RunFrames(20);
        EXPECT_EQ(presses, c.presses);
        EXPECT_FALSE(timed->IsCounting());
        // The extra frame lets the destruction go through before the next case builds its objects.
        Smeltry::Object::Destroy(object);
        RunFrames(1);
    }
}

class ArcadeModeSplashScreenTest : public ArcadeWidgetsFixture {};

TEST_F(ArcadeModeSplashScreenTest, ThePressStartLineFadesOutAndBackInEveryPeriodForAsLongAsItStands) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Cabinet");
    // Awake takes the text pointer once, so the object stays inactive until pressStartText is set;
    // activating it then lets Awake find the text.
    object->SetActive(false);
    auto* text = object->AddComponent<Smeltry::Text>();
    auto* splash = object->AddComponent<ArcadeModeSplashScreen>();
    splash->pressStartText = text;
    object->SetActive(true);
    RunFrames(1);
    // A period of 1.5 s is 12 frames: each one fades the line out and back in without a jump, and
    // so on for ten periods.
    std::vector<float> alphas;
    for (int frame = 0; frame < 12 * 10; ++frame) {
        RunFrames(1);
        alphas.push_back(text->color().a);
    }
    // Any 12 frames in a row span a whole period, so each window must hold both a nearly clear and
    // a nearly full value, wherever in the fade it begins.
    for (std::size_t period = 0; period + 12 <= alphas.size(); period += 12) {
        SCOPED_TRACE("period from frame " + std::to_string(period));
        const auto [low, high] = std::minmax_element(alphas.begin() + period, alphas.begin() + period + 12);
        EXPECT_LT(*low, 0.1f);
        EXPECT_GT(*high, 0.9f);
    }
    // A one-way fade that snaps back to full could also meet the range checks above. Its jump of
    // almost 1 breaks this limit, which also covers the steps from one period to the next.
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(std::abs(alphas[i] - alphas[i - 1]), 0.3f) << i;
}

}  // namespace
}  // namespace Grimhollow::Arcade
