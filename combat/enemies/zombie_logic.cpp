/*
 * Joins a zombie's parts to its rig: the health receives the rig, and the followers are pointed at
 * the head of the visual.
 */
#include "combat/enemies/zombie_logic.h"

#include "combat/ai/zombie_state_map.h"
#include "combat/enemies/zombie_custom_animation_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/enemies/zombie_waypoint_path.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/transform_follower.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieLogic::Describe(Smeltry::TypeBuilder<ZombieLogic>& t) {
    t.Field("zombieType", &ZombieLogic::zombieType);
    t.Field("health", &ZombieLogic::health);
    t.Field("availableZombieVisuals", &ZombieLogic::availableZombieVisuals);
    t.Field("availableCustomAnimationBehaviour", &ZombieLogic::availableCustomAnimationBehaviour);
    t.Field("zombieWaypointPath", &ZombieLogic::zombieWaypointPath);
    t.Field("initialStateMap", &ZombieLogic::initialStateMap);
    t.Field("requiresKillBeforeAdvance", &ZombieLogic::requiresKillBeforeAdvance);
    t.Field("defaultRimPower", &ZombieLogic::defaultRimPower);
    t.Field("defaultRimColor", &ZombieLogic::defaultRimColor);
}

// Looked up among the children on first use and kept; a reference that has become empty is looked
// up again, and the result is null when there is no visual.
ZombieVisual* ZombieLogic::Visual() {
    if (visual.Get() == nullptr) visual = GetComponentInChildren<ZombieVisual>(true);
    return visual.Get();
}

// The health gets the rig first; without a health that step is skipped. Without a visual the
// followers are still set, to a null target, so none keeps an earlier head.
void ZombieLogic::AttachToRig(ZombieRig* rig) {
    if (ZombieHealth* zombieHealth = health.Get()) zombieHealth->Initialize(rig);
    ZombieVisual* model = Visual();
    Smeltry::Transform* head = model != nullptr ? model->ZombieHeadTransform() : nullptr;
    for (auto* follower :
         GetComponentsInChildren<Tarsk::Utils::TransformTargetComponents::TransformFollower>(true)) {
        follower->SetTargetTransform(head);
    }
}

}  // namespace Grimhollow::Gameplay::Enemies
