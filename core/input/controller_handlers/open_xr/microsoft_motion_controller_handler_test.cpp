/*
 * Checks that each touch pad reaches the axes and the single d-pad button of its own side. Each
 * table row sets one hand's pad and click, runs a frame and reads the custom controller the
 * fixture fetched after publishing the model.
 */
#include "core/input/controller_handlers/open_xr/microsoft_motion_controller_handler.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "core/input/input_test_support.h"
#include "engine/input/controller.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {
namespace {

using Motion = MapwrightConsts::CustomControllers::OpenXr_MicrosoftMotionController;
using Smeltry::XRNode;

class MicrosoftMotionControllerHandlerTest : public Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        Publish(false, true, ControllerTypes::MicrosoftMotionControlller);
        MakeConsumer({MapwrightConsts::Categories::DEFAULT});
        RunFrames(1);
        motion = MappingPlayer().GetCustomController(Motion::SOURCEID);
        // A null controller ends the set-up as a fatal failure, and the test body is then not run.
        ASSERT_NE(motion, nullptr);
    }

    Smeltry::Input::CustomController* motion = nullptr;
};

// The touch pad is the secondary 2D axis; its d-pad buttons are those of the pad's own side.
TEST_F(MicrosoftMotionControllerHandlerTest, TouchPadFeedsItsSidesAxesAndDpad) {
    struct Case {
        XRNode node;
        glm::vec2 pad;
        int xAxis, yAxis, pressed;
    };
    using A = Motion::Axis;
    using B = Motion::Button;
    const Case cases[] = {
        {XRNode::RightHand, {-0.5f, 0.0f}, A::RIGHT_TOUCHPAD_X, A::RIGHT_TOUCHPAD_Y, B::RIGHT_DPAD_LEFT},
        {XRNode::RightHand, {0.5f, 0.0f}, A::RIGHT_TOUCHPAD_X, A::RIGHT_TOUCHPAD_Y, B::RIGHT_DPAD_RIGHT},
        {XRNode::RightHand, {0.0f, 0.5f}, A::RIGHT_TOUCHPAD_X, A::RIGHT_TOUCHPAD_Y, B::RIGHT_DPAD_UP},
        {XRNode::LeftHand, {0.0f, -0.5f}, A::LEFT_TOUCHPAD_X, A::LEFT_TOUCHPAD_Y, B::LEFT_DPAD_DOWN},
        {XRNode::LeftHand, {-0.5f, 0.0f}, A::LEFT_TOUCHPAD_X, A::LEFT_TOUCHPAD_Y, B::LEFT_DPAD_LEFT},
    };
    auto& feed = Smeltry::XRDeviceLayer::Feed();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.pressed);
        // Both pads go back to centre and unclicked first. Otherwise the right click of the third
        // row could still hold RIGHT_DPAD_UP while the fourth row presses LEFT_DPAD_DOWN.
        for (XRNode node : {XRNode::LeftHand, XRNode::RightHand}) {
            feed.SetFeature(node, "Secondary2DAxis", glm::vec2(0.0f));
            feed.SetFeature(node, "Secondary2DAxisClick", false);
        }
        feed.SetFeature(c.node, "Secondary2DAxis", c.pad);
        feed.SetFeature(c.node, "Secondary2DAxisClick", true);
        RunFrames(1);
        EXPECT_FLOAT_EQ(motion->GetAxisById(c.xAxis), c.pad.x);
        EXPECT_FLOAT_EQ(motion->GetAxisById(c.yAxis), c.pad.y);
        // Walking the ids by number relies on the d-pad buttons of both sides lying between these
        // two; an id outside the range would go unchecked. Only the row's own button may be down.
        for (int id = B::LEFT_DPAD_UP; id <= B::RIGHT_DPAD_LEFT; ++id)
            EXPECT_EQ(motion->GetButtonById(id), id == c.pressed) << "button " << id;
    }
}

}  // namespace
}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
