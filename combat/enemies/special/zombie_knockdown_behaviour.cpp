/*
 * Connects damage and one animation callback to the rig. Awake finds the rig, and Start adds a
 * handler to its animation system and another to its health. The damage handler only starts an
 * animation; the callback handler only clears the flag in the rig's Data().
 */
#include "combat/enemies/special/zombie_knockdown_behaviour.h"

#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

void ZombieKnockdownBehaviour::Describe(Smeltry::TypeBuilder<ZombieKnockdownBehaviour>& t) {
    t.Field("layer", &ZombieKnockdownBehaviour::layer);
    t.Field("animationType", &ZombieKnockdownBehaviour::animationType);
}

void ZombieKnockdownBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieKnockdownBehaviour::Start() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    // The two registrations are independent: without an animation system the hits are still heard,
    // and without a health the callback is.
    if (Animation::AnimationSystem* system = rig->AnimationSystem())
        system->RegisterCallback(Ids::AnimationCallbacks::KNOCK_DOWN_ANIMATION_CALLBACK)
            .Add(this, &ZombieKnockdownBehaviour::HandleKnockDownCallback);
    ZombieLogic* logic = rig->Logic();
    // The rig's own animation and health, heard for as long as both live.
    if (ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr)
        health->OnDamaged.Add(this, &ZombieKnockdownBehaviour::HandleDamaged);
}

void ZombieKnockdownBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr || info.BodyPart == nullptr) return;
    // Needs the stun and the head together: a head shot on a zombie that is not stunned, or a
    // torso hit on a stunned one, ends here.
    if (!rig->Data().IsStunned || info.BodyPart->BodyPartType() != Damage::BodyPartType::Head) return;
    rig->PlayAnimation(layer, animationType);
}

void ZombieKnockdownBehaviour::HandleKnockDownCallback(const Animation::AnimationEvent& /*event*/) {
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsKnockedDown = false;
}

}  // namespace Grimhollow::Gameplay::Enemies
