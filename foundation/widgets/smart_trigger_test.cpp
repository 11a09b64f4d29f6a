/*
 * Plays tables of trigger values through the button logic, one engine frame per value, and checks
 * the held state and both edge flags after each update. The tables cover presses and releases by
 * position and by speed, and the slow movement between thresholds that must change nothing.
 */
#include "foundation/widgets/smart_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Utils {
namespace {

// Frames of 0.05 s, so a change of 0.3 in one update is a speed of 6 per second.
class SmartTriggerTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = EngineFixture::MakeSettings();
        settings.frameDelta = 0.05f;
        return settings;
    }
};

// The value fed in for one update and the three answers expected right after it.
struct Step {
    float value;
    bool held;
    bool triggered;
    bool released;
};

struct Trace {
    std::string name;
    std::vector<Step> steps;
};

TEST_F(SmartTriggerTest, PressesAndReleasesByPositionOrBySpeed) {
    // Speeds are the difference between neighbouring values divided by 0.05. Going from 0.9 to 0.7
    // is -4 per second, quick enough, but 0.7 is not below 0.6, so it stays held; 0.7 to 0.5 is
    // again -4 and now below 0.6, so it releases. In the slow pull, 0.2 to 0.3 is only about 2 per
    // second, under the 3 needed, so nothing happens until 0.76 passes 0.75.
    const Trace traces[] = {
        {"a quick squeeze to 0.3 presses; held there it stays pressed; a slow drift keeps it until 0.15",
         {{0.0f, false, false, false},
          {0.3f, true, true, false},
          {0.3f, true, false, false},
          {0.28f, true, false, false},
          {0.25f, true, false, false},
          {0.22f, true, false, false},
          {0.2f, true, false, false},
          {0.16f, true, false, false},
          {0.14f, false, false, true},
          {0.14f, false, false, false}}},
        {"let go from 0.9 to 0.5 within 0.1 s releases at once",
         {{0.9f, true, true, false}, {0.7f, true, false, false}, {0.5f, false, false, true}}},
        {"a slow pull presses only past the trigger point",
         {{0.2f, false, false, false},
          {0.3f, false, false, false},
          {0.4f, false, false, false},
          {0.5f, false, false, false},
          {0.6f, false, false, false},
          {0.7f, false, false, false},
          {0.76f, true, true, false},
          {0.9f, true, false, false}}},
        {"a quick squeeze below the smart threshold does not press",
         {{0.0f, false, false, false}, {0.24f, false, false, false}}},
        {"a slow let-go between the thresholds keeps it held; a quick one above 0.6 does too",
         {{0.8f, true, true, false},
          {0.62f, true, false, false},
          {0.59f, true, false, false},
          {0.55f, true, false, false},
          {0.45f, true, false, false},
          {0.2f, false, false, true}}},
        {"each press triggers once",
         {{0.9f, true, true, false},
          {0.1f, false, false, true},
          {0.9f, true, true, false},
          {0.95f, true, false, false}}},
    };
    for (const Trace& trace : traces) {
        // A new trigger for each trace starts unheld with a last value of 0, so the speed of the
        // first step is measured from 0.
        SmartTrigger trigger;
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const Step& step = trace.steps[i];
            // The frame runs before the update, which divides by that frame's delta time.
            RunFrames(1);
            trigger.Update(step.value);
            EXPECT_EQ(trigger.IsHeld(), step.held) << trace.name << ", step " << i;
            EXPECT_EQ(trigger.WasTriggered(), step.triggered) << trace.name << ", step " << i;
            EXPECT_EQ(trigger.WasReleased(), step.released) << trace.name << ", step " << i;
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Utils
