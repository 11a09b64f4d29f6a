#pragma once

#include <memory>
#include <string>

#include "core/platform/controller_type.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Platform {

// The head device and the two hand controllers, and the controller model the player holds.
class XrDeviceInfoService : public Smeltry::Cogwork {
    SMELTRY_TYPE(XrDeviceInfoService, Smeltry::Cogwork)

  public:
    // One device as it was found at its node; the model is read once, validity on every ask.
    class DeviceInfo {
      public:
        explicit DeviceInfo(Smeltry::XRNode node);

        Smeltry::XRNode XrNode() const { return node; }
        Platform::ControllerType ControllerType() const { return controllerType; }
        const Smeltry::InputDevice& InputDevice() const { return device; }
        bool IsValid() const { return device.isValid(); }

      private:
        Smeltry::XRNode node;
        Smeltry::InputDevice device;
        Platform::ControllerType controllerType = Platform::ControllerType::Unknown;
    };

    static void Describe(Smeltry::TypeBuilder<XrDeviceInfoService>&) {}

    // The model of a device by its name under the XR plugin family the build uses.
    static Platform::ControllerType DetectControllerType(Smeltry::XRNode node,
                                                         const Smeltry::InputDevice& device);

    const std::shared_ptr<const DeviceInfo>& HeadDeviceInfo() const { return headDeviceInfo; }
    const std::shared_ptr<const DeviceInfo>& RightHandDeviceInfo() const { return rightHandDeviceInfo; }
    const std::shared_ptr<const DeviceInfo>& LeftHandDeviceInfo() const { return leftHandDeviceInfo; }
    Platform::ControllerType ControllerType() const { return controllerType; }

    // Null for the head node.
    std::shared_ptr<const DeviceInfo> GetInfoForDevice(Smeltry::XRNode node) const;
    std::shared_ptr<const DeviceInfo> GetInfoForDevice(HandType hand) const;

    // Complete at the first frame's poll at which both hands (or the head) are valid.
    Smeltry::Task<> AwaitHandDevicesDetected();
    Smeltry::Task<> AwaitHeadDevicesDetected();

    void UpdateDevices(Smeltry::InputDevice connected);

    Smeltry::Event<> OnDevicesUpdated;

  protected:
    void Awake() override;

  private:
    static bool IsValid(const std::shared_ptr<const DeviceInfo>& info) { return info && info->IsValid(); }
    static void Refresh(std::shared_ptr<const DeviceInfo>& info, Smeltry::XRNode node);

    std::shared_ptr<const DeviceInfo> headDeviceInfo;
    std::shared_ptr<const DeviceInfo> rightHandDeviceInfo;
    std::shared_ptr<const DeviceInfo> leftHandDeviceInfo;
    Platform::ControllerType controllerType = Platform::ControllerType::Unknown;
};

}  // namespace Grimhollow::Platform
