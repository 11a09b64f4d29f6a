/*
 * Compares the target's own active flag with the input focus at every update and writes it only
 * when they differ, so a change made elsewhere lasts no longer than the next update.
 */
#include "foundation/widgets/disable_object_on_vr_focus_lost.h"

#include "engine/scene/trellin.h"
#include "engine/vendor/vendor_runtime.h"

namespace Grimhollow::Utils {

void DisableObjectOnVrFocusLost::Describe(Smeltry::TypeBuilder<DisableObjectOnVrFocusLost>& t) {
    t.Field("targetObject", &DisableObjectOnVrFocusLost::targetObject);
}

void DisableObjectOnVrFocusLost::Update() {
    Smeltry::Trellin* target = targetObject.Get();
    if (target == nullptr) return;
    const bool focused = Smeltry::VendorRuntime::hasInputFocus();
    if (target->ActiveSelf() != focused) target->SetActive(focused);
}

}  // namespace Grimhollow::Utils
