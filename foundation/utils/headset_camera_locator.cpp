/*
 * Holds one shared camera source and answers both immediate queries and frame-by-frame waits from
 * it.
 */
#include "foundation/utils/headset_camera_locator.h"

#include <utility>

#include "engine/async/waits.h"

namespace Grimhollow::Utils {
namespace {

// A function-local static is built on first use, so the source can be set even during static
// initialisation.
HeadsetCameraLocator::Source& CurrentSource() {
    static HeadsetCameraLocator::Source source;
    return source;
}

}  // namespace

void HeadsetCameraLocator::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

Smeltry::Transform* HeadsetCameraLocator::CurrentCameraTransform() {
    const Source& source = CurrentSource();
    // Calling an empty std::function throws, hence the check.
    return source ? source() : nullptr;
}

Smeltry::Task<Smeltry::Ref<Smeltry::Transform>> HeadsetCameraLocator::WaitForCameraTransform() {
    while (CurrentCameraTransform() == nullptr) co_await Smeltry::NextFrame();
    co_return Smeltry::Ref<Smeltry::Transform>(CurrentCameraTransform());
}

}  // namespace Grimhollow::Utils
