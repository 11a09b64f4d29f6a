/*
 * Exercises the service against a device feed that the tests control by connecting and
 * disconnecting named devices at a node. Plugin flags and starting devices are set before the
 * service is made, because its first pass reads them at once. Later feed changes then show which
 * snapshots are replaced, which controller type wins and when a waiting task finishes.
 */
#include "core/platform/xr_device_info_service.h"

#include <gtest/gtest.h>

#include "core/platform/platform_test_support.h"
#include "engine/xr/xr_device_layer.h"

namespace Grimhollow::Platform {
namespace {

using Smeltry::XRNode;

// Gives the valueless wait a result, so that a test can tell from the captured value whether it
// has finished.
Smeltry::Task<bool> AwaitHands(Smeltry::Ref<XrDeviceInfoService> service) {
    co_await service->AwaitHandDevicesDetected();
    co_return true;
}

class XrDeviceInfoServiceTest : public Testing::PlatformFixture {
  protected:
    // The tests read the device infos straight after this returns, so they rely on Awake having
    // run by then.
    static XrDeviceInfoService* MakeService() {
        return Smeltry::Trellin::Create("XrDeviceInfoService")->AddComponent<XrDeviceInfoService>();
    }
    static Smeltry::XRDeviceFeed& Feed() { return Smeltry::XRDeviceLayer::Feed(); }
};

TEST_F(XrDeviceInfoServiceTest, ControllerModelsFromDeviceNames) {
    struct Case {
        const char* deviceName;
        bool openVr;
        ControllerType expected;
    };
    // The two HTC names check the order of the table, and the mixed-case one checks the lowering.
    // "OpenVR Controller(Vive. Controller MV) - Left" contains "vive" but not "htc vive", so it
    // stays Unknown.
    const Case cases[] = {
        {"HTC Vive Cosmos Controller", false, ControllerType::HtcViveCosmos},
        {"HTC Vive Controller OpenXR", false, ControllerType::HtcVive},
        {"Oculus Touch Controller OpenXR", false, ControllerType::OculusTouch},
        {"Index Controller OpenXR", false, ControllerType::ValveIndex},
        {"HP Reverb G2 Controller OpenXR", false, ControllerType::HpReverbG2},
        {"Windows MR Controller OpenXR", false, ControllerType::MicrosoftMotionControlller},
        {"hTc vIVE cOSMOS", false, ControllerType::HtcViveCosmos},
        {"OpenVR Controller(Vive. Controller MV) - Left", true, ControllerType::Unknown},
        {"OpenVR Controller(knuckles) - Index Controller", true, ControllerType::ValveIndex},
        {"Pico Neo 3 Controller", false, ControllerType::Unknown},
    };
    for (const Case& c : cases) {
        // The plugin flags outlive a single case, so each one starts again from the reset state.
        PlatformUtility::Reset();
        PlatformUtility::SetIsOpenXr(!c.openVr);
        PlatformUtility::SetIsOpenVr(c.openVr);
        // Each case is judged on its own log lines alone.
        log.Clear();
        const auto device = Feed().Connect(XRNode::LeftHand, c.deviceName);
        EXPECT_EQ(XrDeviceInfoService::DetectControllerType(XRNode::LeftHand, device), c.expected)
            << c.deviceName;
        EXPECT_TRUE(log.Contains(std::string("[XrDeviceInfoService]: Detected LeftHand device \"") +
                                 device.name() + "\""))
            << c.deviceName;
        // Comparing the two booleans checks both directions: the message must appear for an
        // unmatched name and must be missing for a matched one.
        EXPECT_EQ(log.Contains("Unknown LeftHand device detected: " + device.name()),
                  c.expected == ControllerType::Unknown)
            << c.deviceName;
    }
}

TEST_F(XrDeviceInfoServiceTest, TheVendorPluginMakesEveryHandATouchController) {
    // Both flags are set to prove precedence: by name alone, the first device would be
    // HtcViveCosmos and the second Unknown.
    PlatformUtility::SetIsOculusXr(true);
    PlatformUtility::SetIsOpenXr(true);
    for (const char* name : {"HTC Vive Cosmos Controller", "Pico Neo 3 Controller"}) {
        const auto device = Feed().Connect(XRNode::RightHand, name);
        EXPECT_EQ(XrDeviceInfoService::DetectControllerType(XRNode::RightHand, device),
                  ControllerType::OculusTouch);
    }
}

TEST_F(XrDeviceInfoServiceTest, HeadIsNotApplicableAndAnAbsentDeviceUnknown) {
    PlatformUtility::SetIsOculusXr(true);
    // With the vendor flag on, a left hand that got past the validity check would be OculusTouch,
    // so Unknown shows that validity is tested first.
    Feed().Disconnect(XRNode::LeftHand);
    auto* service = MakeService();
    EXPECT_EQ(service->HeadDeviceInfo()->ControllerType(), ControllerType::NotApplicable);
    EXPECT_TRUE(service->HeadDeviceInfo()->IsValid());
    EXPECT_EQ(service->LeftHandDeviceInfo()->ControllerType(), ControllerType::Unknown);
    EXPECT_FALSE(service->LeftHandDeviceInfo()->IsValid());
    EXPECT_TRUE(log.Contains("[XrDeviceInfoService]: Device Head identified as: NotApplicable"));
    EXPECT_TRUE(log.Contains("[XrDeviceInfoService]: Device LeftHand identified as: Unknown"));
    // The head has an info, as checked above, but this lookup serves hands only.
    EXPECT_EQ(service->GetInfoForDevice(XRNode::Head), nullptr);
    EXPECT_EQ(service->GetInfoForDevice(HandType::Left), service->LeftHandDeviceInfo());
    EXPECT_EQ(service->GetInfoForDevice(XRNode::RightHand), service->RightHandDeviceInfo());
}

TEST_F(XrDeviceInfoServiceTest, TheRightHandsModelWinsOnceItConnects) {
    PlatformUtility::SetIsOpenXr(true);
    // The right hand must be gone before the service is made, or its first pass would not fall
    // back to the left.
    Feed().Disconnect(XRNode::RightHand);
    Feed().Connect(XRNode::LeftHand, "HP Reverb G2 Controller");
    auto* service = MakeService();
    int updates = 0;
    // Added after the first pass, so the count covers only the connection below.
    auto subscription = service->OnDevicesUpdated.Add([&updates] { ++updates; });
    EXPECT_EQ(service->ControllerType(), ControllerType::HpReverbG2) << "only the left hand is there";

    Feed().Connect(XRNode::RightHand, "Index Controller");
    EXPECT_EQ(service->ControllerType(), ControllerType::ValveIndex);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(service->RightHandDeviceInfo()->IsValid());
}

TEST_F(XrDeviceInfoServiceTest, ADisconnectedControllerKeepsItsInfoUntilTheNextConnection) {
    PlatformUtility::SetIsOpenXr(true);
    Feed().Connect(XRNode::RightHand, "HTC Vive Controller");
    auto* service = MakeService();
    // These copies keep the old snapshots alive, so identity and validity can still be compared
    // after the service replaces its own.
    const auto before = service->RightHandDeviceInfo();
    const auto left = service->LeftHandDeviceInfo();
    Feed().Disconnect(XRNode::RightHand);
    EXPECT_EQ(service->RightHandDeviceInfo(), before);
    // The object is the same one, but it asks the device again on each call, so it turns invalid
    // without being replaced.
    EXPECT_FALSE(before->IsValid());
    // Disconnecting runs no new pass, so the type from the last one remains.
    EXPECT_EQ(service->ControllerType(), ControllerType::HtcVive);

    Feed().Connect(XRNode::RightHand, "Windows MR Controller");
    EXPECT_NE(service->RightHandDeviceInfo(), before);
    EXPECT_EQ(service->RightHandDeviceInfo()->ControllerType(), ControllerType::MicrosoftMotionControlller);
    EXPECT_EQ(service->LeftHandDeviceInfo(), left) << "a valid info stays";
}

TEST_F(XrDeviceInfoServiceTest, AwaitHandDevicesDetectedWaitsForBothHands) {
    // Only the left hand is missing, so its arrival alone must release the wait.
    Feed().Disconnect(XRNode::LeftHand);
    auto* service = MakeService();
    auto done = Testing::StartCapturing(flows, AwaitHands(service));
    RunFrames(5);
    EXPECT_FALSE(done->has_value());
    Feed().Connect(XRNode::LeftHand);
    // The connection updates the info, but the waiting task notices only at its next poll, which
    // takes a frame.
    RunFrames(1);
    EXPECT_TRUE(done->has_value());
}

}  // namespace
}  // namespace Grimhollow::Platform
