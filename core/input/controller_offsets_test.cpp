/*
 * Builds the platform state by hand, creates hand objects with known offset lists and runs frames
 * so that the component's task can finish. The checks read CurrentOffset, the transform and the
 * log. They cover the choice by runtime and model, different controllers in the two hands, the
 * wait for publication, an absent device and a list with a duplicate.
 */
#include "core/input/controller_offsets.h"

#include <gtest/gtest.h>

#include "core/input/input_test_support.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::Input {
namespace {

namespace Types = ControllerTypes;
using Offset = ControllerOffsets::Offset;

class ControllerOffsetsTest : public Testing::InputFixture {
  protected:
    // PlatformUtility holds static state, so it is reset here to keep one test's runtime flags and
    // device service out of the next.
    void TearDown() override {
        InputFixture::TearDown();
        Platform::PlatformUtility::Reset();
    }

    // Platform initialisation as far as the offsets see it: the runtime's flags, the hand devices
    // under their names, the device service that tells their models, and the published state.
    static Platform::XrDeviceInfoService* UseDevices(bool oculusXr, bool openXr, bool openVr,
                                                     const char* rightName, const char* leftName) {
        Platform::PlatformUtility::SetIsOculusXr(oculusXr);
        Platform::PlatformUtility::SetIsOpenXr(openXr);
        Platform::PlatformUtility::SetIsOpenVr(openVr);
        Smeltry::XRDeviceLayer::Feed().Connect(Smeltry::XRNode::RightHand, rightName);
        if (leftName != nullptr) {
            Smeltry::XRDeviceLayer::Feed().Connect(Smeltry::XRNode::LeftHand, leftName);
        } else {
            Smeltry::XRDeviceLayer::Feed().Disconnect(Smeltry::XRNode::LeftHand);
        }
        auto* devices =
            Smeltry::Trellin::Create("XrDeviceInfoService")->AddComponent<Platform::XrDeviceInfoService>();
        Platform::PlatformUtility::SetDeviceInfoService(devices);
        // Publishing comes last: from here on PlatformReady is true, and waiting tasks go on to
        // read the devices and flags set above.
        VrControllerHandlerCreationService::PublishPlatform(
            XrPlatformState{true, oculusXr, openXr, devices->ControllerType(), openVr});
        return devices;
    }

    ControllerOffsets* MakeOffsets(Smeltry::XRNode node,
                                   std::vector<ControllerOffsets::ControllerOffset> openXr = {
                                       {Types::HpReverbG2,
                                        Offset{{0.01f, 0.02f, 0.03f}, {0.0f, 45.0f, 0.0f}}},
                                       {Types::OculusTouch, Offset{{0.0f, -0.01f, 0.0f}, {}}}}) {
        auto* object = Smeltry::Trellin::Create("Hand");
        // The object stays inactive while the fields are filled, because an active one could run
        // OnEnable with the default node and empty lists. Activating it below starts the task.
        object->SetActive(false);
        auto* offsets = object->AddComponent<ControllerOffsets>();
        offsets->node = node;
        offsets->applyOffsetToTransform = true;
        offsets->oculusTouchOculusVrOffset = Offset{{0.0f, 0.0f, 0.05f}, {10.0f, 0.0f, 0.0f}};
        offsets->openXrControllerOffsets = std::move(openXr);
        object->SetActive(true);
        return offsets;
    }
};

TEST_F(ControllerOffsetsTest, UsesTheOffsetOfTheRuntimeAndModel) {
    struct Case {
        bool oculusXr, openXr, openVr;
        const char* device;
        Platform::ControllerType type;
        glm::vec3 position;
        float yaw;
        bool logged;
    };
    // ValveIndex is not in the default OpenXR list and the OpenVR list is empty, so those rows log
    // an error and give zero. The second row gets the fixed offset whatever its device name says,
    // since that runtime ignores the model. With no runtime flag set, the last row gives zero and
    // no log.
    const Case cases[] = {
        {false,
         true,
         false,
         "HP Reverb G2 Controller OpenXR",
         Types::HpReverbG2,
         {0.01f, 0.02f, 0.03f},
         45.0f,
         false},
        {true,
         false,
         false,
         "HP Reverb G2 Controller OpenXR",
         Types::OculusTouch,
         {0.0f, 0.0f, 0.05f},
         0.0f,
         false},
        {false, true, false, "Index Controller OpenXR", Types::ValveIndex, {}, 0.0f, true},
        {false, false, true, "Oculus Touch Controller OpenVR", Types::OculusTouch, {}, 0.0f, true},
        {false, false, false, "Oculus Touch Controller", Types::Unknown, {}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Each row starts from a fresh fixture. The framework has already called SetUp and will
        // call TearDown at the end, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        log.Clear();
        UseDevices(c.oculusXr, c.openXr, c.openVr, c.device, c.device);
        ControllerOffsets* offsets = MakeOffsets(Smeltry::XRNode::RightHand);
        RunFrames(1);
        EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), c.position);
        EXPECT_EQ(offsets->GetTransform()->LocalPosition(), c.position);
        // The offset of the skipped row turns 10 degrees about x, not y, so the yaw comparison is
        // left to the other rows.
        if (!c.oculusXr) {
            EXPECT_NEAR(Smeltry::Quaternion::EulerAngles(offsets->GetTransform()->LocalRotation()).y, c.yaw,
                        1e-3f);
        }
        EXPECT_EQ(log.Contains("Controller type has no offset: " + Types::Name(c.type)), c.logged);
    }
}

// Each hand takes the offset of the controller it holds, not the model the platform publishes.
TEST_F(ControllerOffsetsTest, EachHandTakesItsOwnControllersOffset) {
    const Offset vive{{0.0f, 0.04f, 0.0f}, {}};
    const Offset index{{0.0f, 0.0f, -0.02f}, {}};
    // The right hand's name comes first: right holds the ValveIndex model and left the HtcVive
    // one, so the left result must be (0, 0.04, 0) and the right (0, 0, -0.02).
    Platform::XrDeviceInfoService* devices =
        UseDevices(false, true, false, "Index Controller OpenXR", "HTC Vive Controller OpenXR");
    ASSERT_EQ(devices->ControllerType(), Types::ValveIndex) << "the right hand's model is the published one";
    log.Clear();
    const std::vector<ControllerOffsets::ControllerOffset> both = {{Types::HtcVive, vive},
                                                                   {Types::ValveIndex, index}};
    ControllerOffsets* hands[2] = {MakeOffsets(Smeltry::XRNode::LeftHand, both),
                                   MakeOffsets(Smeltry::XRNode::RightHand, both)};
    RunFrames(1);
    EXPECT_EQ(hands[0]->CurrentOffset().PositionOffset(), vive.PositionOffset());
    EXPECT_EQ(hands[1]->CurrentOffset().PositionOffset(), index.PositionOffset());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ControllerOffsetsTest, WaitsForThePlatformAndGivesAnInvalidHandTheZeroOffset) {
    Smeltry::XRDeviceLayer::Feed().Disconnect(Smeltry::XRNode::LeftHand);
    ControllerOffsets* offsets = MakeOffsets(Smeltry::XRNode::LeftHand);
    // Nothing has been published yet, so the task is still waiting and the zero is the initial
    // value. The next zero has another cause: the task finishes but finds no valid device.
    RunFrames(2);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));
    UseDevices(false, true, false, "HP Reverb G2 Controller OpenXR", nullptr);
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));

    Smeltry::XRDeviceLayer::Feed().Connect(Smeltry::XRNode::LeftHand, "HP Reverb G2 Controller OpenXR");
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));  // until enabled again
    // The task has already ended, so the new device is read only when OnEnable starts another one.
    offsets->SetEnabled(false);
    offsets->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.01f, 0.02f, 0.03f));
}

TEST_F(ControllerOffsetsTest, AModelListedTwiceFailsTheBuild) {
    // No device service is needed: the map build throws before the device is looked up, so neither
    // of the two listed offsets is taken.
    VrControllerHandlerCreationService::PublishPlatform(
        XrPlatformState{true, false, true, Types::HpReverbG2});
    auto* object = Smeltry::Trellin::Create("Hand");
    object->SetActive(false);
    auto* offsets = object->AddComponent<ControllerOffsets>();
    offsets->node = Smeltry::XRNode::RightHand;
    offsets->openXrControllerOffsets = {{Types::HpReverbG2, Offset{{1.0f, 0.0f, 0.0f}, {}}},
                                        {Types::HpReverbG2, Offset{{2.0f, 0.0f, 0.0f}, {}}}};
    object->SetActive(true);
    RunFrames(1);
    // The exception has no awaiting caller; it shows up as a logged error.
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Grimhollow::Core::Input
