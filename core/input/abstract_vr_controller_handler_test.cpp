/*
 * Feeds scripted or direct device values to the hand controllers and checks the actions a consumer
 * sees, so a press crosses the whole path from device feature through the model's handler and
 * custom controller to the mapped action. A table pairs each controller model with its expected
 * handler and presses, and the first test plays them one by one. StartHandler publishes the
 * platform, makes the consumer, runs one frame and returns the handler, so the frame numbers in
 * scripts have to allow for that frame. Other tests cover a lost controller, a reconnected one,
 * haptics and an absent custom controller.
 */
#include "core/input/abstract_vr_controller_handler.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/input/input_player.h"
#include "core/input/input_player_manager.h"
#include "core/input/input_test_support.h"
#include "core/input/vibration_control.h"
#include "engine/object/time.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Core::Input {
namespace {

using Actions = MapwrightConsts::Actions;
namespace Types = ControllerTypes;

// One element pressed on one controller and the action it must reach.
struct Press {
    // This and usage are pasted into the script text as they stand, so they must match the names
    // the script format knows.
    const char* device;
    const char* usage;
    // Inserted without quotes, so it has to be valid JSON by itself: a number, true or false, or a
    // two-element array.
    std::string value;  // as written in an input script
    // The value written two frames later to let the element go; it must bring the action back to
    // 0.
    std::string rest;
    int action;
    float axis;  // the action's axis while pressed
    // False turns the row into a negative check: the element is pressed all the same, but the
    // action must stay idle throughout.
    bool reaches = true;
};

struct Model {
    const char* name;
    // StartHandler passes this flag and its negation to Publish, so exactly one of the two is set.
    // Where it is true the Touch handler is expected although the type is Unknown.
    bool isOculusXr;
    Platform::ControllerType type;
    // Compared as text with the handler's ClassName().
    const char* handler;
    std::vector<Press> presses;
};

std::vector<Press> ThumbstickPresses(bool withMenu) {
    // Analog rows use uneven values such as 0.75 and -0.8 so that a scaled, swapped or
    // sign-flipped axis would show. Button rows expect an axis of 1. The right trigger appears
    // twice because it feeds both RIGHT_SHOOT and ACTION_BUTTON.
    std::vector<Press> p = {
        {"RightHand", "Trigger", "1", "0", Actions::Gameplay::RIGHT_SHOOT, 1.0f},
        {"LeftHand", "Trigger", "0.75", "0", Actions::Gameplay::LEFT_SHOOT, 0.75f},
        {"RightHand", "Trigger", "0.5", "0", Actions::Default::ACTION_BUTTON, 0.5f},
        {"RightHand", "Grip", "0.9", "0", Actions::Gameplay::RIGHT_GRAB, 0.9f},
        {"LeftHand", "Grip", "0.6", "0", Actions::Gameplay::LEFT_GRAB, 0.6f},
        {"LeftHand", "PrimaryButton", "true", "false", Actions::Gameplay::LEFT_EJECT_MAG, 1.0f},
        {"RightHand", "PrimaryButton", "true", "false", Actions::Gameplay::RIGHT_EJECT_MAG, 1.0f},
        {"LeftHand", "SecondaryButton", "true", "false", Actions::UI::LEFT_UI_CANCEL, 1.0f},
        {"RightHand", "SecondaryButton", "true", "false", Actions::UI::RIGHT_UI_CANCEL, 1.0f},
        {"RightHand", "Primary2DAxis", "[0, 0.7]", "[0, 0]", Actions::UI::RIGHT_UI_VERTICAL, 0.7f},
        {"RightHand", "Primary2DAxis", "[-0.6, 0]", "[0, 0]", Actions::UI::RIGHT_UI_HORIZONTAL, -0.6f},
        {"LeftHand", "Primary2DAxis", "[0, -0.8]", "[0, 0]", Actions::UI::LEFT_UI_VERTICAL, -0.8f},
        {"LeftHand", "Primary2DAxis", "[0.9, 0]", "[0, 0]", Actions::UI::LEFT_UI_HORIZONTAL, 0.9f},
    };
    // The menu row is kept for models without that button too, where it checks that pressing it
    // leaves LEFT_PAUSE alone.
    p.push_back({"LeftHand", "MenuButton", "true", "false", Actions::Default::LEFT_PAUSE, 1.0f, withMenu});
    return p;
}

// Tests below pick rows by index, 0 for OculusVr Touch and 1 for OpenXr Touch, so new models
// belong after these two.
std::vector<Model> Models() {
    // An Unknown type and the Vive Cosmos both expect the generic handler. HTC Vive and Microsoft
    // motion have lists of their own, because other elements reach their actions: a pad click
    // ejects the right magazine there, and the Vive's grip is a plain button with an axis of 1.
    return {
        {"OculusVr Touch", true, Types::Unknown, "OculusTouchControllerHandler", ThumbstickPresses(true)},
        {"OpenXr Touch", false, Types::OculusTouch, "OculusTouchControllerHandler", ThumbstickPresses(true)},
        {"HP Reverb G2", false, Types::HpReverbG2, "HpReverbG2ControllerHandler", ThumbstickPresses(true)},
        {"Generic", false, Types::Unknown, "GenericVrControllerHandler", ThumbstickPresses(true)},
        {"Vive Cosmos", false, Types::HtcViveCosmos, "GenericVrControllerHandler", ThumbstickPresses(true)},
        {"Valve Index", false, Types::ValveIndex, "ValveIndexControllerHandler", ThumbstickPresses(false)},
        {"HTC Vive",
         false,
         Types::HtcVive,
         "HtcViveControllerHandler",
         {
             {"RightHand", "Trigger", "1", "0", Actions::Gameplay::RIGHT_SHOOT, 1.0f},
             {"LeftHand", "Trigger", "0.8", "0", Actions::Gameplay::LEFT_SHOOT, 0.8f},
             {"LeftHand", "GripButton", "true", "false", Actions::Gameplay::LEFT_GRAB, 1.0f},
             {"RightHand", "GripButton", "true", "false", Actions::Gameplay::RIGHT_GRAB, 1.0f},
             {"RightHand", "Primary2DAxisClick", "true", "false", Actions::Gameplay::RIGHT_EJECT_MAG, 1.0f},
             {"LeftHand", "MenuButton", "true", "false", Actions::Default::LEFT_PAUSE, 1.0f},
             {"RightHand", "PrimaryButton", "true", "false", Actions::Default::RIGHT_PAUSE, 1.0f},
             {"LeftHand", "Primary2DAxis", "[0, 0.7]", "[0, 0]", Actions::UI::LEFT_UI_VERTICAL, 0.7f},
             {"RightHand", "Primary2DAxis", "[0.55, 0]", "[0, 0]", Actions::UI::RIGHT_UI_HORIZONTAL, 0.55f},
         }},
        {"Microsoft motion",
         false,
         Types::MicrosoftMotionControlller,
         "MicrosoftMotionControllerHandler",
         {
             {"RightHand", "Trigger", "1", "0", Actions::Gameplay::RIGHT_SHOOT, 1.0f},
             {"LeftHand", "Grip", "0.7", "0", Actions::Gameplay::LEFT_GRAB, 0.7f},
             {"LeftHand", "MenuButton", "true", "false", Actions::Default::LEFT_PAUSE, 1.0f},
             {"RightHand", "MenuButton", "true", "false", Actions::Default::RIGHT_PAUSE, 1.0f},
             {"RightHand", "Primary2DAxisClick", "true", "false", Actions::Gameplay::RIGHT_EJECT_MAG, 1.0f},
             {"LeftHand", "Primary2DAxis", "[0, 0.7]", "[0, 0]", Actions::UI::LEFT_UI_VERTICAL, 0.7f},
         }},
    };
}

class AbstractVrControllerHandlerTest : public Testing::InputFixture {
  protected:
    // Returns null when the player has no creation service, so callers assert on the result before
    // using it. It also sets consumer, which the tests read afterwards.
    AbstractVrControllerHandler* StartHandler(const Model& model) {
        Publish(model.isOculusXr, !model.isOculusXr, model.type);
        consumer = MakeConsumer({MapwrightConsts::Categories::DEFAULT, MapwrightConsts::Categories::UI,
                                 MapwrightConsts::Categories::GAMEPLAY});
        RunFrames(1);
        auto* service = consumer->Player()->CreationService();
        return service != nullptr ? service->Handler() : nullptr;
    }

    // Null until StartHandler has run, and replaced by each further call to it.
    InputConsumer* consumer = nullptr;
};

TEST_F(AbstractVrControllerHandlerTest, EachModelsElementsReachTheirActionsOnTheRightFrames) {
    for (const Model& model : Models()) {
        for (const Press& press : model.presses) {
            SCOPED_TRACE(
                fmt::format("{}: {} {} -> action {}", model.name, press.device, press.usage, press.action));
            // Rebuilds the fixture for each press, so nothing held by the last one leaks into the
            // next. The order keeps the calls paired: the first TearDown closes the SetUp made by
            // the test framework, and the framework closes the last SetUp.
            TearDown();
            SetUp();
            // The frame StartHandler is about to run. From a count of 10, start is 11, the press
            // falls on 13 and the release on 15, while the loop below steps through 12 to 15.
            const int start = Smeltry::Time::frameCount() + 1;
            // Doubled braces come out as single JSON braces. The numbered arguments let both
            // entries share the device and usage.
            Script(fmt::format(
                R"({{"frame": {0}, "type": "feature", "device": "{2}", "usage": "{3}", "value": {4}}},
                                  {{"frame": {1}, "type": "feature", "device": "{2}", "usage": "{3}", "value": {5}}})",
                start + 2, start + 4, press.device, press.usage, press.value, press.rest));
            AbstractVrControllerHandler* handler = StartHandler(model);
            ASSERT_NE(handler, nullptr);
            EXPECT_STREQ(handler->ClassName(), model.handler);

            struct Expect {
                bool button, down, up;
                float axis;
            };
            const float a = press.reaches ? press.axis : 0.0f;
            const bool on = press.reaches;
            // One row per frame stepped: idle, pressed, held, released. Down may be true just on
            // the second and up just on the fourth. When the press must not reach the action, on
            // is false and a is 0, so the four rows are the same.
            const std::vector<Expect> frames = {{false, false, false, 0.0f},
                                                {on, on, false, a},
                                                {on, false, false, a},
                                                {false, false, on, 0.0f}};
            for (std::size_t i = 0; i < frames.size(); ++i) {
                RunFrames(1);
                EXPECT_EQ(consumer->GetButton(press.action), frames[i].button) << "frame " << i;
                EXPECT_EQ(consumer->GetButtonDown(press.action), frames[i].down) << "frame " << i;
                EXPECT_EQ(consumer->GetButtonUp(press.action), frames[i].up) << "frame " << i;
                EXPECT_FLOAT_EQ(consumer->GetAxis(press.action), frames[i].axis) << "frame " << i;
                // The raw axis must equal the ordinary one on the very frame of the change, so
                // smoothing would fail here.
                EXPECT_FLOAT_EQ(consumer->GetAxisRaw(press.action), frames[i].axis) << "frame " << i;
            }
        }
    }
}

TEST_F(AbstractVrControllerHandlerTest, AMissingControllerLeavesItsElementsAtTheirLastValues) {
    AbstractVrControllerHandler* handler = StartHandler(Models()[1]);
    ASSERT_NE(handler, nullptr);
    auto& feed = Smeltry::XRDeviceLayer::Feed();
    feed.SetFeature(Smeltry::XRNode::LeftHand, "Trigger", 0.7f);
    // This frame has to run before the disconnect, so that 0.7 is already in the custom controller
    // when the device goes.
    RunFrames(1);
    feed.Disconnect(Smeltry::XRNode::LeftHand);
    feed.SetFeature(Smeltry::XRNode::RightHand, "Trigger", 0.6f);
    RunFrames(2);
    // The left half of the feed is skipped for the invalid device, so 0.7 remains, while the right
    // trigger's new 0.6 still gets through.
    EXPECT_FLOAT_EQ(consumer->GetAxis(Actions::Gameplay::LEFT_SHOOT), 0.7f);
    EXPECT_FLOAT_EQ(consumer->GetAxis(Actions::Gameplay::RIGHT_SHOOT), 0.6f);
}

// A controller that drops out and comes back (a battery swap) is a new device; the hand must keep
// working with it, its buttons and its haptics alike.
TEST_F(AbstractVrControllerHandlerTest, FollowsAControllerThatReconnects) {
    AbstractVrControllerHandler* handler = StartHandler(Models()[1]);
    ASSERT_NE(handler, nullptr);
    // A copy of the handle, kept for comparison once the handler has taken up the new device.
    const Smeltry::InputDevice before = handler->RightHandDevice();
    // Taken after StartHandler, so this is the next frame to run. From a count of 11 the right
    // hand drops out on 12, returns on 14 and pulls its trigger on 15; the five frames below end
    // on 16.
    const int start = Smeltry::Time::frameCount() + 1;
    Script(fmt::format(R"({{"frame": {0}, "type": "disconnect", "device": "RightHand"}},
                          {{"frame": {1}, "type": "connect", "device": "RightHand"}},
                          {{"frame": {2}, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": 1}})",
                       start, start + 2, start + 3));
    RunFrames(5);
    // Validity alone would not prove the swap; the handle must also differ from the one held
    // before the dropout.
    EXPECT_NE(handler->RightHandDevice(), before);
    EXPECT_TRUE(handler->RightHandDevice().isValid());
    EXPECT_TRUE(consumer->GetButton(Actions::Gameplay::RIGHT_SHOOT));

    // Haptics follow the same device as the input.
    Smeltry::InputDevices::ClearSentHaptics();
    Vibration::VibrationConfig click(0.5f, 0.1f);
    consumer->Player()->Vibrate(Vibration::ControllerVibrationSide::Both, click);
    // Both sides give two pulses, the right hand first. The right one arrives because the handler
    // rebuilt the vibration controller with the new device.
    ASSERT_EQ(Smeltry::InputDevices::SentHaptics().size(), 2u);
    EXPECT_EQ(Smeltry::InputDevices::SentHaptics()[0].node, Smeltry::XRNode::RightHand);
    EXPECT_EQ(Smeltry::InputDevices::SentHaptics()[1].node, Smeltry::XRNode::LeftHand);
}

TEST_F(AbstractVrControllerHandlerTest, HandlerGivesThePlayerVibrationOnTheHandControllers) {
    AbstractVrControllerHandler* handler = StartHandler(Models()[0]);
    ASSERT_NE(handler, nullptr);
    InputPlayer* player = consumer->Player();
    ASSERT_NE(player->VibrationController(), nullptr);
    // Empties the list first, so the count below covers this one pulse.
    Smeltry::InputDevices::ClearSentHaptics();
    Vibration::VibrationConfig click(0.5f, 0.1f);
    player->Vibrate(Vibration::ControllerVibrationSide::Right, click);
    // Asking for the right side alone must send nothing to the left hand; the assert also guards
    // the index that follows.
    ASSERT_EQ(Smeltry::InputDevices::SentHaptics().size(), 1u);
    EXPECT_EQ(Smeltry::InputDevices::SentHaptics()[0].node, Smeltry::XRNode::RightHand);
    EXPECT_FLOAT_EQ(Smeltry::InputDevices::SentHaptics()[0].amplitude, 0.5f);
}

TEST_F(AbstractVrControllerHandlerTest, NoCustomControllerLogsAndWritesNothing) {
    Smeltry::Input::InputMappingConfig config =
        Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json");
    // The controller goes together with the maps that name it, so the edited config holds no map
    // for a controller that is no longer there.
    std::erase_if(config.customControllers, [](const auto& c) { return c.sourceId == 4; });
    std::erase_if(config.maps,
                  [](const auto& m) { return m.customController == "OpenXr_OculusTouchController"; });
    // The mapping must restart with the edited config before StartHandler, because Init looks up
    // the controller just once.
    Smeltry::Input::InputMapping::Start(config);
    AbstractVrControllerHandler* handler = StartHandler(Models()[1]);
    ASSERT_NE(handler, nullptr);
    // Compares the whole list, so the frame run by StartHandler must log this one error and no
    // other.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"The input-mapping facility returned no custom controller for "
                                       "OculusTouchControllerHandler"});
    Smeltry::XRDeviceLayer::Feed().SetFeature(Smeltry::XRNode::RightHand, "Trigger", 1.0f);
    RunFrames(1);
    // The trigger is read from the device, but with no source id stored SetAxis drops the value,
    // so the action stays off.
    EXPECT_FALSE(consumer->GetButton(Actions::Gameplay::RIGHT_SHOOT));
}

}  // namespace
}  // namespace Grimhollow::Core::Input
