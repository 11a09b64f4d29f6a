/*
 * Keeps a snapshot of the head device and of each hand device, and derives from them one
 * controller type for the player. Awake fills the snapshots and then subscribes UpdateDevices to
 * connections. A pass replaces only snapshots that are missing or no longer valid, picks the type
 * and then raises OnDevicesUpdated. The await methods poll these same snapshots, so they finish
 * only after a pass has stored valid ones.
 */
#include "core/platform/xr_device_info_service.h"

#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/platform/platform_utility.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Platform {

namespace {

std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        // Only A to Z change; other bytes pass through untouched, whatever the locale. The names
        // searched for below are all lower case, so matching relies on this.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsHandNode(Smeltry::XRNode node) {
    return node == Smeltry::XRNode::LeftHand || node == Smeltry::XRNode::RightHand;
}

}  // namespace

XrDeviceInfoService::DeviceInfo::DeviceInfo(Smeltry::XRNode node)
    : node(node), device(Smeltry::InputDevices::GetDeviceAtXRNode(node)) {
    // An invalid device gets Unknown here and keeps it for the life of this object; a later
    // connection is picked up by building a new one in Refresh.
    controllerType = DetectControllerType(node, device);
    Smeltry::Debug::Log(fmt::format("[XrDeviceInfoService]: Device {0} identified as: {1}",
                                    Smeltry::XRNodeName(node), ControllerTypeName(controllerType)));
}

ControllerType XrDeviceInfoService::DetectControllerType(Smeltry::XRNode node,
                                                         const Smeltry::InputDevice& device) {
    // Validity comes before the node check, so an absent head is Unknown while a present one is
    // NotApplicable.
    if (!device.isValid()) return Platform::ControllerType::Unknown;
    if (!IsHandNode(node)) return Platform::ControllerType::NotApplicable;
    const std::string name = device.name();
    Smeltry::Debug::Log(
        fmt::format("[XrDeviceInfoService]: Detected {0} device \"{1}\"", Smeltry::XRNodeName(node), name));
    // Here the device name is ignored, and this answer wins even when the OpenXR flag is set as
    // well.
    if (PlatformUtility::IsOculusXr()) return Platform::ControllerType::OculusTouch;
    if (PlatformUtility::IsOpenXr() || PlatformUtility::IsOpenVr()) {
        // Order matters: the Cosmos name also contains the plain Vive name.
        static constexpr std::array<std::pair<std::string_view, Platform::ControllerType>, 6> kNames{{
            {"oculus", Platform::ControllerType::OculusTouch},
            {"index controller", Platform::ControllerType::ValveIndex},
            {"htc vive cosmos", Platform::ControllerType::HtcViveCosmos},
            {"htc vive", Platform::ControllerType::HtcVive},
            {"hp reverb g2", Platform::ControllerType::HpReverbG2},
            {"windows mr controller", Platform::ControllerType::MicrosoftMotionControlller},
        }};
        const std::string lower = ToLowerAscii(name);
        // The first entry found anywhere in the name wins: "OpenVR Controller(knuckles) - Index
        // Controller" lacks "oculus" but contains "index controller", so it gives ValveIndex.
        for (const auto& [part, type] : kNames) {
            if (lower.find(part) != std::string::npos) return type;
        }
    }
    Smeltry::Debug::Log(fmt::format("Unknown {0} device detected: {1}", Smeltry::XRNodeName(node), name));
    return Platform::ControllerType::Unknown;
}

void XrDeviceInfoService::Awake() {
    // Covers devices that were connected before the subscription on the next line exists.
    UpdateDevices({});
    Smeltry::InputDevices::deviceConnected().Add(this, &XrDeviceInfoService::UpdateDevices);
    Smeltry::Object::DontDestroyOnLoad(GetTrellin());
}

void XrDeviceInfoService::Refresh(std::shared_ptr<const DeviceInfo>& info, Smeltry::XRNode node) {
    // The pointer is swapped and the old object left unchanged, so callers holding the earlier
    // snapshot can still use it. A valid snapshot keeps its identity.
    if (!IsValid(info)) info = std::make_shared<const DeviceInfo>(node);
}

void XrDeviceInfoService::UpdateDevices(Smeltry::InputDevice /*connected*/) {
    Refresh(headDeviceInfo, Smeltry::XRNode::Head);
    Refresh(leftHandDeviceInfo, Smeltry::XRNode::LeftHand);
    Refresh(rightHandDeviceInfo, Smeltry::XRNode::RightHand);
    // The right hand decides when both are valid. With neither valid, the last known type stays.
    if (IsValid(rightHandDeviceInfo)) {
        controllerType = rightHandDeviceInfo->ControllerType();
    } else if (IsValid(leftHandDeviceInfo)) {
        controllerType = leftHandDeviceInfo->ControllerType();
    }
    // Raised last, so handlers see the new snapshots and type together, and raised even when the
    // pass changed nothing.
    OnDevicesUpdated.Invoke();
}

std::shared_ptr<const XrDeviceInfoService::DeviceInfo> XrDeviceInfoService::GetInfoForDevice(
    Smeltry::XRNode node) const {
    switch (node) {
        case Smeltry::XRNode::RightHand:
            return rightHandDeviceInfo;
        case Smeltry::XRNode::LeftHand:
            return leftHandDeviceInfo;
        default:
            return nullptr;
    }
}

std::shared_ptr<const XrDeviceInfoService::DeviceInfo> XrDeviceInfoService::GetInfoForDevice(
    HandType hand) const {
    return hand == HandType::Right ? rightHandDeviceInfo : leftHandDeviceInfo;
}

Smeltry::Task<> XrDeviceInfoService::AwaitHandDevicesDetected() {
    // Filed under whoever awaits it, so it must not read `this` once the service is gone.
    const Smeltry::Ref<XrDeviceInfoService> self(this);
    // Both hands must be valid at the same poll. Destruction of the service also ends the wait, so
    // completion alone does not prove that the hands are present.
    const auto detected = [self] {
        return !self || (IsValid(self->leftHandDeviceInfo) && IsValid(self->rightHandDeviceInfo));
    };
    co_await Smeltry::WaitUntil(detected);
}

Smeltry::Task<> XrDeviceInfoService::AwaitHeadDevicesDetected() {
    const Smeltry::Ref<XrDeviceInfoService> self(this);
    const auto detected = [self] { return !self || IsValid(self->headDeviceInfo); };
    co_await Smeltry::WaitUntil(detected);
}

}  // namespace Grimhollow::Platform
