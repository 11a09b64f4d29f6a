/*
 * Signs up with the broadcaster in Awake and enables the non-null targets once the scene reports
 * itself initialised.
 */
#include "foundation/scene_components/enable_on_scene_initialize.h"

#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Utils {

void EnableOnSceneInitialize::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void EnableOnSceneInitialize::HandleSceneInitialized() {
    for (const auto& target : targets) {
        if (target) target->SetEnabled(true);
    }
}

void EnableOnSceneInitialize::DisableAllTargets() {
    for (const auto& target : targets) {
        // Listing this component among its own targets is harmless here, as it does not disable
        // itself.
        if (target && target.Get() != this) target->SetEnabled(false);
    }
}

}  // namespace Grimhollow::Utils
