/*
 * Drives a slider from 10 to 20 with a simulated pointer, one frame per step, and checks both its
 * value and the changes it reports. The track is 2 wide and centred on x = 0, so x from -1 to 1
 * spans the range.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"

namespace Smeltry {
namespace {

class SliderTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig.emplace();
        Canvas* canvas = rig->MakeCanvas("Options", 3.0f);
        Testing::UiRig::MakeImage("Background", canvas->GetTransform(), {}, {4.0f, 4.0f});
        Image* track = Testing::UiRig::MakeImage("Volume", canvas->GetTransform(), {}, {2.0f, 0.4f});
        slider = track->GetTrellin()->AddComponent<Slider>();
        slider->SetMaxValue(20.0f);
        slider->SetMinValue(10.0f);
        // Subscribed last, so the move from 0 to 10 caused by the new minimum is not recorded.
        subscription.emplace(slider->onValueChanged.Add([this](float v) { reported.push_back(v); }));
    }
    void TearDown() override {
        rig.reset();
        EngineFixture::TearDown();
    }
    void Step(float x, bool pressed) {
        rig->AimAt({x, 0.0f, 3.0f});
        rig->pointer->SetPressed(pressed);
        RunFrames(1);
    }

    std::optional<Testing::UiRig> rig;
    Slider* slider = nullptr;
    std::vector<float> reported;
    std::optional<Subscription> subscription;
};

// Pressing sets the value where the pointer is along the slider's width; dragging follows it,
// clamped at the ends when the pointer runs past them.
TEST_F(SliderTest, PressAndDragSetTheValueAlongTheWidth) {
    reported.clear();
    // (-0.5 + 1) / 2 is 0.25 of the range, hence 12.5.
    Step(-0.5f, true);
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    Step(0.5f, true);
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    Step(1.5f, true);  // over the background now
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    Step(1.6f, true);
    Step(1.6f, false);
    Step(-0.5f, false);  // hovering moves nothing
    // The step to 1.6 clamps to 20 again, which is no change and so no fourth report.
    EXPECT_EQ(reported, (std::vector<float>{12.5f, 17.5f, 20.0f}));

    slider->SetWholeNumbers(true);
    // 10 + 10 * 0.26 is 12.6, which rounds to 13.
    slider->SetNormalizedValue(0.26f);
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
    slider->SetValue(99.0f);
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->SetValue(15.0f);
    slider->SetInteractable(false);
    // On an interactable slider these steps would give 12.5 and then 19.5.
    Step(-0.5f, true);
    Step(0.9f, true);
    Step(0.9f, false);
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);
}

}  // namespace
}  // namespace Smeltry
