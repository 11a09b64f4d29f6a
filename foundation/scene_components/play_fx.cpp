/*
 * A click starts a task and returns at once; the task waits on scaled time, then spawns the copy.
 */
#include "foundation/scene_components/play_fx.h"

#include "engine/async/waits.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"

namespace Grimhollow::Utils {

void PlayFX::OnMouseDown() {
    PlayAfterDelay().Forget(this);
}

Smeltry::Task<> PlayFX::PlayAfterDelay() {
    co_await Smeltry::Delay(kPlayDelay, Smeltry::Clock::Scaled);
    // The effect may be unset, or destroyed during the wait.
    if (!effectToPlay) co_return;
    Smeltry::Trellin* copy = Smeltry::Instantiate(effectToPlay.Get());
    copy->GetTransform()->SetPositionAndRotation(effectPos, Smeltry::Quaternion::identity());
}

}  // namespace Grimhollow::Utils
