/*
 * Marks the zombie it sits under as knocked down whenever it is enabled, using the rig found once
 * in Awake; without a rig it does nothing.
 */
#include "combat/enemies/special/zombie_set_down_state_on_enable.h"

#include "combat/enemies/zombie_rig.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieSetDownStateOnEnable::Describe(Smeltry::TypeBuilder<ZombieSetDownStateOnEnable>& /*t*/) {}

void ZombieSetDownStateOnEnable::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieSetDownStateOnEnable::OnEnable() {
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsKnockedDown = true;
}

}  // namespace Grimhollow::Gameplay::Enemies
