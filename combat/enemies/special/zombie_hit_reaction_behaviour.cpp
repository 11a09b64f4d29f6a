/*
 * Answers bullet damage with an animation chosen by the hit body part and, where that animation is
 * a directional mixer, steers it by the shot's direction. Awake finds the rig, Start subscribes to
 * the health reached through it, and the kill drops the damage subscription.
 */
#include "combat/enemies/special/zombie_hit_reaction_behaviour.h"

#include <glm/geometric.hpp>

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/animation/mixer_state.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Anims = Config::Identifiers::ZombieAnimations;
using Damage::BodyPartType;

void ZombieHitReactionBehaviour::Describe(Smeltry::TypeBuilder<ZombieHitReactionBehaviour>& t) {
    t.Field("layer", &ZombieHitReactionBehaviour::layer);
}

std::optional<std::uint32_t> ZombieHitReactionBehaviour::GetAnimationType(BodyPartType bodyPartType) {
    switch (bodyPartType) {
        case BodyPartType::Head:
            return Anims::HIT_REACTION_HEAD;
        case BodyPartType::Torso:
            return Anims::HIT_REACTION_TORSO;
        case BodyPartType::RightArm:
            return Anims::HIT_REACTION_RIGHT_ARM;
        case BodyPartType::LeftArm:
            return Anims::HIT_REACTION_LEFT_ARM;
        case BodyPartType::RightLeg:
            return Anims::HIT_REACTION_RIGHT_LEG;
        case BodyPartType::LeftLeg:
            return Anims::HIT_REACTION_LEFT_LEG;
        case BodyPartType::WeakPoint:
            return std::nullopt;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    throw Smeltry::ArgumentOutOfRangeException("bodyPartType");
}

void ZombieHitReactionBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

void ZombieHitReactionBehaviour::Start() {
    ZombieRig* rig = zombieRig.Get();
    ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr;
    // A zombie without a rig, logic or health never subscribes, so it never flinches.
    if (health == nullptr) return;
    damageSubscriptions.Add(health->OnDamaged.Subscribe(this, &ZombieHitReactionBehaviour::HandleDamaged));
    // The zombie's own health: its kill is heard for as long as both live.
    health->OnKilled.Add(this, &ZombieHitReactionBehaviour::HandleKilled);
}

void ZombieHitReactionBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    if (info.BodyPart == nullptr || !info.IsBulletDamage) return;
    const std::optional<std::uint32_t> animation = GetAnimationType(info.BodyPart->BodyPartType());
    ZombieRig* rig = zombieRig.Get();
    // The weak point ends here: its empty optional means that no animation is played.
    if (!animation || rig == nullptr) return;
    // A reaction that is not a directional mixer gives null here; it has already started and needs
    // no direction.
    auto* mixer = dynamic_cast<Smeltry::DirectionalMixerState*>(rig->PlayAnimation(layer, *animation));
    if (mixer == nullptr) return;
    // A directional reaction follows the shot's travel across the ground, seen from the zombie.
    glm::vec3 flat{info.DamageDirection.x, 0.0f, info.DamageDirection.z};
    // A shot straight down, (0, -1, 0), flattens to zero length, and normalizing it would divide
    // by zero. The limit is on the squared length, so it stands for a length of about 1e-6.
    if (glm::dot(flat, flat) <= 1e-12f) return;
    const glm::vec3 local = GetTransform()->InverseTransformDirection(glm::normalize(flat));
    // The mixer's two axes are the zombie's right and forward, so local z goes into the
    // parameter's y.
    mixer->SetParameter({local.x, local.z});
}

void ZombieHitReactionBehaviour::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    // A corpse no longer flinches.
    damageSubscriptions.Clear();
}

}  // namespace Grimhollow::Gameplay::Enemies
