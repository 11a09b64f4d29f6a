#include "engine/scene/cogwork.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

Cogwork::~Cogwork() {
    detail::Lifecycle::Get().Forget(this);
    // A component freed without the engine's teardown (a scene dropped wholesale) still cancels
    // what was bound to it.
    if (destroyCancellation_) destroyCancellation_->Cancel();
}

void Cogwork::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::Lifecycle::Get().EnabledChanged(this);
}

bool Cogwork::IsActiveAndEnabled() const noexcept {
    return enabled_ && GetTrellin() != nullptr && GetTrellin()->ActiveInHierarchy();
}

CancellationToken Cogwork::DestroyCancellationToken() {
    if (!destroyCancellation_) {
        destroyCancellation_ = std::make_unique<CancellationTokenSource>();
        if (destroying_ || !IsAlive()) destroyCancellation_->Cancel();
    }
    return destroyCancellation_->Token();
}

}  // namespace Smeltry
