/*
 * Registers for the scene broadcast in Awake, then activates the targets when it arrives; null
 * targets are skipped.
 */
#include "foundation/scene_components/activate_on_scene_initialize.h"

#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Utils {

void ActivateOnSceneInitialize::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void ActivateOnSceneInitialize::HandleSceneInitialized() {
    for (const auto& target : targets) {
        if (target) target->SetActive(true);
    }
}

void ActivateOnSceneInitialize::DisableAllTargets() {
    for (const auto& target : targets) {
        // Leaves out the object carrying this component, so the call never deactivates its own
        // host.
        if (target && target.Get() != GetTrellin()) target->SetActive(false);
    }
}

}  // namespace Grimhollow::Utils
