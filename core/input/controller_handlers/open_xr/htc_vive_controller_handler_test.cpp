/*
 * Sets device features through the XR feed, runs one frame and reads the resulting elements from
 * the custom controller, so the checks cover the path from device to element. The fixture
 * publishes the controller model and fetches the controller before each test. One table covers the
 * touch pad with its d-pad threshold, the other the merged menu button.
 */
#include "core/input/controller_handlers/open_xr/htc_vive_controller_handler.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "core/input/input_test_support.h"
#include "engine/input/controller.h"

namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr {
namespace {

using Vive = MapwrightConsts::CustomControllers::OpenXr_HtcViveController;
using Smeltry::XRNode;

class HtcViveControllerHandlerTest : public Testing::InputFixture {
  protected:
    // The model is published and a frame run before the controller is fetched. A failed assertion
    // here makes the test framework skip the test body, so the tests use vive without a null
    // check.
    void SetUp() override {
        InputFixture::SetUp();
        Publish(false, true, ControllerTypes::HtcVive);
        MakeConsumer({MapwrightConsts::Categories::DEFAULT});
        RunFrames(1);
        vive = MappingPlayer().GetCustomController(Vive::SOURCEID);
        ASSERT_NE(vive, nullptr);
    }

    // The assertion returns only from this helper; a rejected feature fails the test but the
    // caller carries on.
    void Set(XRNode node, const char* usage, const Smeltry::InputFeatureValue& value) {
        ASSERT_TRUE(Smeltry::XRDeviceLayer::Feed().SetFeature(node, usage, value)) << usage;
    }

    Smeltry::Input::CustomController* vive = nullptr;
};

TEST_F(HtcViveControllerHandlerTest, TouchPadClicksPressOneDirection) {
    struct Case {
        glm::vec2 pad;
        bool clicked;
        bool left, right, up, down;
    };
    // A direction needs the click and a deflection above 0.4: -0.4 presses nothing. The axes are
    // judged apart, so (0.41, 0.6) presses right and up together.
    const Case cases[] = {
        {{-0.5f, 0.0f}, true, true, false, false, false},  {{-0.5f, 0.0f}, false, false, false, false, false},
        {{-0.4f, 0.0f}, true, false, false, false, false}, {{0.41f, 0.6f}, true, false, true, true, false},
        {{0.0f, -0.9f}, true, false, false, false, true},  {{0.0f, 0.4f}, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pad.x << ", " << c.pad.y << (c.clicked ? " clicked" : ""));
        Set(XRNode::RightHand, "Primary2DAxis", c.pad);
        Set(XRNode::RightHand, "Primary2DAxisClick", c.clicked);
        RunFrames(1);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::RIGHT_DPAD_LEFT), c.left);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::RIGHT_DPAD_RIGHT), c.right);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::RIGHT_DPAD_UP), c.up);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::RIGHT_DPAD_DOWN), c.down);
        EXPECT_FLOAT_EQ(vive->GetAxisById(Vive::Axis::RIGHT_TOUCHPAD_X), c.pad.x);
        EXPECT_FLOAT_EQ(vive->GetAxisById(Vive::Axis::RIGHT_TOUCHPAD_Y), c.pad.y);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::RIGHT_TOUCHPAD_CLICK), c.clicked);
        // The right pad must not reach the left side; the first row, which presses
        // RIGHT_DPAD_LEFT, is the one that would show a mix-up.
        EXPECT_FALSE(vive->GetButtonById(Vive::Button::LEFT_DPAD_LEFT));
    }
}

// The wand's menu button may come as the primary button, the menu button or both: a press on
// either reaches the element while the other reads released.
TEST_F(HtcViveControllerHandlerTest, PrimaryAndMenuButtonBothPressTheMenuElement) {
    struct Case {
        bool primary, menu, pressed;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true},
                         Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "primary " << c.primary << ", menu " << c.menu);
        Set(XRNode::LeftHand, "PrimaryButton", c.primary);
        Set(XRNode::LeftHand, "MenuButton", c.menu);
        RunFrames(1);
        EXPECT_EQ(vive->GetButtonById(Vive::Button::LEFT_MENU_BUTTON), c.pressed);
        // The action is checked as well, so the binding from element to LEFT_PAUSE is covered.
        EXPECT_EQ(MappingPlayer().GetButton(MapwrightConsts::Actions::Default::LEFT_PAUSE), c.pressed);
        EXPECT_FALSE(vive->GetButtonById(Vive::Button::RIGHT_MENU_BUTTON));
    }
}

}  // namespace
}  // namespace Grimhollow::Core::Input::ControllerHandlers::OpenXr
