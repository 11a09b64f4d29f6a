/*
 * Works out the placement offset for one hand each time the component is enabled. An asynchronous
 * task waits until the platform state is published, turns the two configured lists into lookup
 * maps, reads the model of the device at this node, and picks the offset by runtime and model. The
 * result is kept in currentOffset and, if asked for, written to the transform. A device change
 * after that has no effect until the next enable.
 */
#include "core/input/controller_offsets.h"

#include "core/input/controller_types.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "engine/async/waits.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::Input {

namespace {
bool PlatformReady() {
    return VrControllerHandlerCreationService::PublishedPlatform().has_value();
}

std::map<Platform::ControllerType, ControllerOffsets::Offset> Build(
    const std::vector<ControllerOffsets::ControllerOffset>& list) {
    std::map<Platform::ControllerType, ControllerOffsets::Offset> out;
    // emplace refuses a key that is already there, which is how a model listed twice is found
    // instead of one entry silently winning.
    for (const auto& entry : list)
        if (!out.emplace(entry.controllerType, entry.offset).second)
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             ControllerTypes::Name(entry.controllerType));
    return out;
}
}  // namespace

void ControllerOffsets::Offset::Describe(Smeltry::TypeBuilder<Offset>& t) {
    t.Field("positionOffset", &Offset::positionOffset);
    t.Field("eulerRotationOffset", &Offset::eulerRotationOffset);
}

void ControllerOffsets::ControllerOffset::Describe(Smeltry::TypeBuilder<ControllerOffset>& t) {
    t.Field("controllerType", &ControllerOffset::controllerType);
    t.Field("offset", &ControllerOffset::offset);
}

void ControllerOffsets::Describe(Smeltry::TypeBuilder<ControllerOffsets>& t) {
    t.Field("node", &ControllerOffsets::node);
    t.Field("applyOffsetToTransform", &ControllerOffsets::applyOffsetToTransform);
    t.Field("oculusTouchOculusVrOffset", &ControllerOffsets::oculusTouchOculusVrOffset);
    t.Field("openXrControllerOffsets", &ControllerOffsets::openXrControllerOffsets);
    t.Field("openVrControllerOffsets", &ControllerOffsets::openVrControllerOffsets);
}

void ControllerOffsets::OnEnable() {
    RefreshWhenReady().Forget(this);
}

void ControllerOffsets::BuildDictionaries() {
    // Built once, so later edits to the lists are ignored. The flag is set last: a duplicate that
    // throws leaves it false, and the next enable tries again.
    if (dictionariesBuilt) return;
    openXrDictionary = Build(openXrControllerOffsets);
    openVrDictionary = Build(openVrControllerOffsets);
    dictionariesBuilt = true;
}

Smeltry::Task<> ControllerOffsets::RefreshWhenReady() {
    co_await Smeltry::WaitUntil(PlatformReady, DestroyCancellationToken());
    BuildDictionaries();
    // The wait above is what makes the optional hold a value here.
    const XrPlatformState platform = *VrControllerHandlerCreationService::PublishedPlatform();
    // Each hand takes its own device's model: the two hands need not hold the same controller.
    std::shared_ptr<const Platform::XrDeviceInfoService::DeviceInfo> device;
    if (const Platform::XrDeviceInfoService* devices = Platform::PlatformUtility::DeviceInfoService().Get()) {
        device = devices->GetInfoForDevice(node);
    }
    // Stays zero for an invalid or missing device and when no runtime flag is set; neither case is
    // logged here.
    Offset offset;
    if (device != nullptr && device->IsValid()) {
        const std::map<Platform::ControllerType, Offset>* dictionary = nullptr;
        // The flags are tried in order, and the first one uses a single offset whatever the model.
        if (platform.isOculusXr)
            offset = oculusTouchOculusVrOffset;
        else if (platform.isOpenXr)
            dictionary = &openXrDictionary;
        else if (platform.isOpenVr)
            dictionary = &openVrDictionary;
        if (dictionary != nullptr) {
            auto it = dictionary->find(device->ControllerType());
            // A model missing from the map is logged and keeps the zero offset.
            if (it != dictionary->end())
                offset = it->second;
            else
                Smeltry::Debug::LogError("Controller type has no offset: " +
                                         ControllerTypes::Name(device->ControllerType()));
        }
    }
    RefreshOffset(offset);
}

void ControllerOffsets::RefreshOffset(const Offset& offset) {
    if (applyOffsetToTransform) {
        Smeltry::Transform* transform = GetTransform();
        // Both values are set, not added, so repeated enables do not pile up.
        transform->SetLocalPosition(offset.positionOffset);
        transform->SetLocalRotation(Smeltry::Quaternion::Euler(offset.eulerRotationOffset));
    }
    currentOffset = offset;
}

}  // namespace Grimhollow::Core::Input
