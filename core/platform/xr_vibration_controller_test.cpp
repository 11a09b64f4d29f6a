/*
 * Checks which haptic commands the controller sends, read back through InputDevices::SentHaptics,
 * and how a VibrationConfig turns its curve into byte samples. The controller tests put the
 * devices in the wanted state first, then build the controller, play or stop a side and inspect
 * the record. The last two tests use the config alone.
 */
#include "core/platform/xr_vibration_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/platform/platform_test_support.h"
#include "engine/math/mathf.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Platform {
namespace {

using Smeltry::HapticCommand;
using Smeltry::InputDevices;
using Smeltry::XRNode;

class XrVibrationControllerTest : public Testing::PlatformFixture {
  protected:
    static XrVibrationController MakeController() {
        return XrVibrationController(InputDevices::GetDeviceAtXRNode(XRNode::RightHand),
                                     InputDevices::GetDeviceAtXRNode(XRNode::LeftHand));
    }
};

TEST_F(XrVibrationControllerTest, BothPlaysTheRightControllerFirst) {
    auto controller = MakeController();
    VibrationConfig impulse(0.6f, 0.2f);
    controller.Vibrate(ControllerVibrationSide::Both, impulse);
    const auto& sent = InputDevices::SentHaptics();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].node, XRNode::RightHand);
    EXPECT_EQ(sent[1].node, XRNode::LeftHand);
    EXPECT_EQ(sent[0].kind, HapticCommand::Kind::Impulse);
    EXPECT_FLOAT_EQ(sent[0].amplitude, 0.6f);
    EXPECT_FLOAT_EQ(sent[0].duration, 0.2f);

    // Emptying the record lets the size check count the stop alone; with the two impulses above
    // still in it, the size would be 3.
    InputDevices::ClearSentHaptics();
    controller.StopVibration(ControllerVibrationSide::Left);
    ASSERT_EQ(InputDevices::SentHaptics().size(), 1u);
    EXPECT_EQ(InputDevices::SentHaptics()[0].kind, HapticCommand::Kind::Stop);
    EXPECT_EQ(InputDevices::SentHaptics()[0].node, XRNode::LeftHand);
}

TEST_F(XrVibrationControllerTest, APreferredCurvePlaysAsABufferWhereTheDeviceTakesBuffers) {
    for (const bool buffers : {true, false}) {
        Smeltry::ApplicationSettings settings;
        settings.xr.handHaptics.supportsBuffer = buffers;
        // The restart comes before MakeController, so the controller is built from devices fetched
        // under the new settings.
        Restart(settings);
        auto controller = MakeController();
        // Carries both an impulse, 0.5 for 0.1 s, and a curve, so the pass without buffer support
        // still has something to play.
        VibrationConfig config(0.5f, 0.1f, true, Smeltry::AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
        controller.Vibrate(ControllerVibrationSide::Right, config);
        const auto& sent = InputDevices::SentHaptics();
        ASSERT_EQ(sent.size(), 1u) << buffers;
        EXPECT_EQ(sent[0].kind, buffers ? HapticCommand::Kind::Buffer : HapticCommand::Kind::Impulse)
            << buffers;
        if (buffers) {
            // At 320 Hz the curve's 0.1 s gives 32 samples; the comparison also pins the rate used
            // for playing.
            EXPECT_EQ(sent[0].buffer, config.GetHapticBuffer(320));
        }
    }
}

TEST_F(XrVibrationControllerTest, ADeviceThatCannotVibrateIsSkipped) {
    // Has to precede MakeController, whose capability flags are checked below.
    Smeltry::XRDeviceLayer::Feed().Disconnect(XRNode::LeftHand);
    auto controller = MakeController();
    EXPECT_TRUE(controller.CanHapticRightHand());
    EXPECT_FALSE(controller.CanHapticLeftHand());
    VibrationConfig impulse(1.0f, 0.1f);
    controller.Vibrate(ControllerVibrationSide::Left, impulse);
    controller.StopVibration(ControllerVibrationSide::Left);
    EXPECT_TRUE(InputDevices::SentHaptics().empty());
}

// The buffer spans the last key's time at the rate and samples the curve over times 0 to 1;
// its length and every sample round half to even.
TEST_F(XrVibrationControllerTest, ACurveBecomesItsSampleBuffer) {
    VibrationConfig config(0.0f, 0.0f, true, Smeltry::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    const auto& buffer = config.GetHapticBuffer(320);
    ASSERT_EQ(buffer.size(), 160u);
    const Smeltry::AnimationCurve& curve = config.Haptic();
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The 160 samples (0.5 s at 320 Hz) are spread over curve times 0 to 1, not 0 to 0.5.
        // Sample 40 is thus read at 0.25, halfway up the line, and sample 80 at 0.5, on the last
        // key.
        const float t = static_cast<float>(i) / 160.0f;
        const int expected = Smeltry::Mathf::RoundToIntHalfToEven(
            Smeltry::Mathf::Clamp(curve.Evaluate(t) * 255.0f, 0.0f, 255.0f));
        EXPECT_EQ(buffer[i], expected) << i;
    }
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[40], 128) << "curve 0.5 is 127.5, which rounds to the even 128";
    EXPECT_EQ(buffer[80], 255) << "past the last key the curve holds its value";
    EXPECT_EQ(buffer[159], 255);
    EXPECT_EQ(&config.GetHapticBuffer(320), &buffer) << "built once per rate";

    struct Case {
        float lastKey;
        std::uint32_t hz;
        std::size_t length;
    };
    // 2.5 and 3.5 samples: halves go to the even neighbour.
    const Case lengths[] = {{0.5f, 5, 2}, {0.5f, 7, 4}, {1.0f, 320, 320}, {0.0f, 320, 0}};
    for (const Case& c : lengths) {
        VibrationConfig sized(0.0f, 0.0f, true, Smeltry::AnimationCurve::Constant(0.0f, c.lastKey, 0.5f));
        EXPECT_EQ(sized.GetHapticBuffer(c.hz).size(), c.length) << c.lastKey << " s at " << c.hz;
    }
    // A config built without a curve must give an empty buffer, not fail.
    VibrationConfig empty;
    EXPECT_TRUE(empty.GetHapticBuffer(320).empty());
}

TEST_F(XrVibrationControllerTest, SamplesRoundHalfToEvenAndClamp) {
    struct Case {
        float value;
        std::uint8_t sample;
    };
    // 126.5 and 125.5 are exact in float, so the rule shows: half to even, not away from zero.
    const Case cases[] = {{126.5f / 255.0f, 126}, {125.5f / 255.0f, 126}, {1.5f, 255}, {-0.5f, 0}};
    for (const Case& c : cases) {
        // A constant curve makes the four samples equal, so the first one is enough. The value 1.5
        // scales to 382.5 and is clamped to 255; -0.5 scales to -127.5 and is clamped to 0.
        VibrationConfig config(0.0f, 0.0f, true, Smeltry::AnimationCurve::Constant(0.0f, 1.0f, c.value));
        EXPECT_EQ(config.GetHapticBuffer(4)[0], c.sample) << c.value;
    }
}

}  // namespace
}  // namespace Grimhollow::Platform
