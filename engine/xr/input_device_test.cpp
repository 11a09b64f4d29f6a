/*
 * Tests device handles, the feed that drives them and the log of haptic commands, all through the
 * public interface. Handles come from a tracked place and are then asked for features or told to
 * vibrate, while the feed plays the hardware by connecting, disconnecting and setting values.
 * Restarting the application in the middle of a test shows that devices and listeners belong to
 * one run.
 */
#include "engine/xr/input_device.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/xr/xr_device_layer.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {
namespace {

using Testing::EngineFixture;

class InputDeviceTest : public EngineFixture {};

TEST_F(InputDeviceTest, DefaultDevicesArePresentAtRestWithTheConfiguredNames) {
    // A default-built settings object supplies the expected names and head position, so the test
    // follows the defaults when they are edited.
    const XRDeviceSettings defaults;
    const InputDevice head = InputDevices::GetDeviceAtXRNode(XRNode::Head);
    const InputDevice left = InputDevices::GetDeviceAtXRNode(XRNode::LeftHand);
    const InputDevice right = InputDevices::GetDeviceAtXRNode(XRNode::RightHand);
    ASSERT_TRUE(head.isValid() && left.isValid() && right.isValid());
    EXPECT_EQ(right.name(), defaults.rightHandName);
    EXPECT_EQ(left.name(), defaults.leftHandName);
    EXPECT_TRUE(HasCharacteristics(
        left.characteristics(), InputDeviceCharacteristics::Controller | InputDeviceCharacteristics::Left));
    EXPECT_FALSE(HasCharacteristics(left.characteristics(), InputDeviceCharacteristics::Right));

    RunFrames(3);
    // Both variables start at values the device should not report, so a read that returned true
    // without writing would still be caught.
    float trigger = -1.0f;
    bool pressed = true;
    glm::vec3 position{};
    EXPECT_TRUE(right.TryGetFeatureValue(CommonUsages::trigger, trigger));
    EXPECT_EQ(trigger, 0.0f);
    EXPECT_TRUE(right.TryGetFeatureValue("PrimaryButton", pressed));
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(head.TryGetFeatureValue(CommonUsages::devicePosition, position));
    EXPECT_EQ(position, defaults.restingHeadPosition);

    // The head has no trigger, and a usage read as the wrong type fails: the value is left alone.
    trigger = -1.0f;
    EXPECT_FALSE(head.TryGetFeatureValue(CommonUsages::trigger, trigger));
    // PrimaryButton exists on this controller but carries a bool, so it is the float overload that
    // makes the read fail.
    EXPECT_FALSE(right.TryGetFeatureValue("PrimaryButton", trigger));
    EXPECT_EQ(trigger, -1.0f);
}

TEST_F(InputDeviceTest, AReconnectedControllerIsANewDeviceAndBothChangesAreAnnounced) {
    std::vector<InputDevice> connected, disconnected;
    auto a = InputDevices::deviceConnected().Add([&](InputDevice d) { connected.push_back(d); });
    auto b = InputDevices::deviceDisconnected().Add([&](InputDevice d) { disconnected.push_back(d); });
    // Taken before the disconnect and kept, to show that a handle follows one device and not the
    // place it was read at.
    const InputDevice before = InputDevices::GetDeviceAtXRNode(XRNode::LeftHand);
    auto& feed = XRDeviceLayer::Feed();

    feed.Disconnect(XRNode::LeftHand);
    EXPECT_FALSE(before.isValid());
    EXPECT_FALSE(InputDevices::GetDeviceAtXRNode(XRNode::LeftHand).isValid());
    bool value = true;
    EXPECT_FALSE(before.TryGetFeatureValue(CommonUsages::primaryButton, value));

    const InputDevice after = feed.Connect(XRNode::LeftHand, "Index Controller Left");
    // The old handle stays dead although its place is occupied again; code that holds a handle has
    // to fetch a new one after a reconnect.
    EXPECT_FALSE(before.isValid());
    EXPECT_TRUE(after.isValid());
    EXPECT_NE(after, before);
    EXPECT_EQ(after.name(), "Index Controller Left");
    ASSERT_EQ(disconnected.size(), 1u);
    EXPECT_EQ(disconnected[0], before);
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0], after);
}

TEST_F(InputDeviceTest, FeedRefusesValuesOfTheWrongTypeOrForMissingDevices) {
    auto& feed = XRDeviceLayer::Feed();
    // The first call shows that the usage and a float are fine, so each refusal below has one
    // cause: a bool for a float usage, a head without a grip, then a controller that is gone.
    EXPECT_TRUE(feed.SetFeature(XRNode::RightHand, "Grip", 0.5f));
    EXPECT_FALSE(feed.SetFeature(XRNode::RightHand, "Grip", true));
    EXPECT_FALSE(feed.SetFeature(XRNode::Head, "Grip", 0.5f));
    feed.Disconnect(XRNode::RightHand);
    EXPECT_FALSE(feed.SetFeature(XRNode::RightHand, "Grip", 0.5f));
}

TEST_F(InputDeviceTest, ANewRunStartsWithFreshDevicesAndNoListeners) {
    int heard = 0;
    auto sub = InputDevices::deviceConnected().Add([&](InputDevice) { ++heard; });
    const InputDevice old = InputDevices::GetDeviceAtXRNode(XRNode::RightHand);
    Application::Shutdown();
    Application::Initialize(MakeSettings());
    // The new run has a right-hand device again, yet the old listener heard nothing of it.
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(old.isValid());
    EXPECT_TRUE(InputDevices::GetDeviceAtXRNode(XRNode::RightHand).isValid());
    // The subscription object outlives the event it was made on and reports that it is no longer
    // attached.
    EXPECT_FALSE(sub.IsSubscribed());
}

class HapticsTest : public EngineFixture {};

TEST_F(HapticsTest, AcceptedCommandsAreRecordedAndRefusedOnesAreNot) {
    const InputDevice right = InputDevices::GetDeviceAtXRNode(XRNode::RightHand);
    const InputDevice head = InputDevices::GetDeviceAtXRNode(XRNode::Head);
    const std::vector<std::uint8_t> samples{0, 128, 255};
    // One sample over the configured maximum, the shortest buffer that must be refused for its
    // length.
    const std::vector<std::uint8_t> tooLong(XRDeviceSettings{}.handHaptics.bufferMaxSize + 1, 7);
    struct Case {
        const char* what;
        std::function<bool()> send;
        bool accepted;
    };
    // The order matters: the three accepted cases become log entries 0, 1 and 2, which the checks
    // after the loop read by index. Each send is wrapped in a lambda so that it runs inside the
    // loop, where the log size can be compared after every single command.
    const Case cases[] = {
        {"impulse", [&] { return right.SendHapticImpulse(0, 0.5f, 0.1f); }, true},
        {"loud impulse, clamped", [&] { return right.SendHapticImpulse(0, 3.0f, 0.1f); }, true},
        {"no such channel", [&] { return right.SendHapticImpulse(1, 0.5f, 0.1f); }, false},
        {"amplitude not a number", [&] { return right.SendHapticImpulse(0, std::nanf(""), 0.1f); }, false},
        {"negative duration", [&] { return right.SendHapticImpulse(0, 0.5f, -1.0f); }, false},
        {"head has no haptics", [&] { return head.SendHapticImpulse(0, 0.5f, 0.1f); }, false},
        {"buffer", [&] { return right.SendHapticBuffer(0, samples); }, true},
        {"empty buffer", [&] { return right.SendHapticBuffer(0, {}); }, false},
        {"buffer too long", [&] { return right.SendHapticBuffer(0, tooLong); }, false},
        {"invalid device", [&] { return InputDevice().SendHapticImpulse(0, 0.5f, 0.1f); }, false},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.send(), c.accepted) << c.what;
        if (c.accepted) ++expected;
        EXPECT_EQ(InputDevices::SentHaptics().size(), expected) << c.what;
    }
    // A reference to the live log and not a copy, which is why the stop sent further down shows up
    // in it.
    const auto& sent = InputDevices::SentHaptics();
    EXPECT_EQ(sent[0].kind, HapticCommand::Kind::Impulse);
    EXPECT_EQ(sent[0].node, XRNode::RightHand);
    EXPECT_FLOAT_EQ(sent[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(sent[0].duration, 0.1f);
    // The loud impulse asked for 3.0 and is logged with the clamped amplitude.
    EXPECT_FLOAT_EQ(sent[1].amplitude, 1.0f);
    EXPECT_EQ(sent[2].kind, HapticCommand::Kind::Buffer);
    EXPECT_EQ(sent[2].buffer, samples);

    right.StopHaptics();
    head.StopHaptics();
    // Two stops were sent but the log grows by one, from 3 to 4: the head has no haptics, so its
    // stop leaves no entry.
    ASSERT_EQ(sent.size(), expected + 1);
    EXPECT_EQ(sent.back().kind, HapticCommand::Kind::Stop);
}

class HapticsWithoutBuffersTest : public EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        auto s = EngineFixture::MakeSettings();
        // Turns off buffers only; impulses keep their default, so the test can tell the two
        // abilities apart.
        s.xr.handHaptics.supportsBuffer = false;
        s.xr.handHaptics.bufferFrequencyHz = 0;
        return s;
    }
};

TEST_F(HapticsWithoutBuffersTest, CapabilitiesFollowTheSettingsAndBuffersAreRefused) {
    const InputDevice left = InputDevices::GetDeviceAtXRNode(XRNode::LeftHand);
    HapticCapabilities caps;
    ASSERT_TRUE(left.TryGetHapticCapabilities(caps));
    EXPECT_TRUE(caps.supportsImpulse);
    EXPECT_FALSE(caps.supportsBuffer);
    EXPECT_EQ(caps.numChannels, 1u);
    const std::vector<std::uint8_t> samples{1, 2};
    // Channel and length would both do here, which leaves the missing buffer support as the reason
    // for the refusal.
    EXPECT_FALSE(left.SendHapticBuffer(0, samples));
    EXPECT_FALSE(InputDevices::GetDeviceAtXRNode(XRNode::Head).TryGetHapticCapabilities(caps));
    EXPECT_TRUE(InputDevices::SentHaptics().empty());
}

}  // namespace
}  // namespace Smeltry
