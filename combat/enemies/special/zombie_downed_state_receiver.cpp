/*
 * Turns two animation callbacks into the rig's knocked-down flag. Awake finds the rig among the
 * parents and registers one handler for each callback; the handlers write opposite values to the
 * flag in the rig's Data().
 */
#include "combat/enemies/special/zombie_downed_state_receiver.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Callbacks = Config::Identifiers::AnimationCallbacks;

void ZombieDownedStateReceiver::Describe(Smeltry::TypeBuilder<ZombieDownedStateReceiver>& /*t*/) {}

void ZombieDownedStateReceiver::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    Animation::AnimationSystem* system = rig != nullptr ? rig->AnimationSystem() : nullptr;
    // Without a rig or an animation system nothing is registered, and the flag is left alone here.
    if (system == nullptr) return;
    system->RegisterCallback(Callbacks::SET_DOWN_TRUE)
        .Add(this, &ZombieDownedStateReceiver::HandleSetDownTrue);
    system->RegisterCallback(Callbacks::SET_DOWN_FALSE)
        .Add(this, &ZombieDownedStateReceiver::HandleSetDownFalse);
}

void ZombieDownedStateReceiver::HandleSetDownTrue(const Animation::AnimationEvent& /*event*/) {
    // The rig is looked up again at each callback, and an empty reference changes nothing.
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsKnockedDown = true;
}

void ZombieDownedStateReceiver::HandleSetDownFalse(const Animation::AnimationEvent& /*event*/) {
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsKnockedDown = false;
}

}  // namespace Grimhollow::Gameplay::Enemies
