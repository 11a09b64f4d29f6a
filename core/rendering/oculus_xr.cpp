/*
 * Passes foveation levels to and from the vendor runtime unchanged, so callers must keep to
 * FFRLevel's values, 0 to 4.
 */
#include "core/rendering/oculus_xr.h"

#include "engine/vendor/vendor_runtime.h"

namespace Grimhollow::Core::Rendering {

int OculusXr::GetFoveationLevel() {
    return Smeltry::VendorRuntime::GetFixedFoveationLevel();
}

void OculusXr::SetFoveationLevel(int level) {
    Smeltry::VendorRuntime::SetFixedFoveationLevel(level);
}

}  // namespace Grimhollow::Core::Rendering
