/*
 * Carries out one blast from start to end. Explode plays the effect, searches the sphere of the
 * outer radius, and sends each explosion target it finds a record of the blast, from which the
 * damage is later worked out by distance. The cool shot service and the OnExplode listeners are
 * told after the targets, and the blast's own object is destroyed last, so an instance is good for
 * one call.
 */
#include "combat/damage/explosion_behaviour.h"

#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/explosion_target.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Damage {

void ExplosionBehaviour::Describe(Smeltry::TypeBuilder<ExplosionBehaviour>& t) {
    t.Inject("coolShotService", &ExplosionBehaviour::coolShotService);
    t.Field("vfx", &ExplosionBehaviour::vfx);
    t.Field("innerRadius", &ExplosionBehaviour::innerRadius);
    t.Field("outerRadius", &ExplosionBehaviour::outerRadius);
    t.Field("minDamage", &ExplosionBehaviour::minDamage);
    t.Field("maxDamage", &ExplosionBehaviour::maxDamage);
    t.Field("force", &ExplosionBehaviour::force);
    t.Field("upwardsModifier", &ExplosionBehaviour::upwardsModifier);
    t.Field("layerMask", &ExplosionBehaviour::layerMask);
}

void ExplosionBehaviour::Explode() {
    if (Smeltry::ParticleSystem* effect = vfx.Get()) {
        effect->Play();
        // The effect outlives the blast.
        effect->GetTransform()->SetParent(nullptr);
    }
    const glm::vec3 p = GetTransform()->Position();
    // The search fills the fixed results array, so one blast handles at most MAX_COLLIDERS
    // colliders. Only the first `count` entries belong to this search.
    const int count = Smeltry::Physics::OverlapSphereNonAlloc(p, outerRadius, results, layerMask,
                                                              Smeltry::QueryTriggerInteraction::Collide);
    ExplosionImpactInfo blast;
    blast.InnerRadius = innerRadius;
    blast.OuterRadius = outerRadius;
    blast.MaxDamage = maxDamage;
    blast.MinDamage = minDamage;
    blast.UpwardsModifier = upwardsModifier;
    blast.Force = force;
    blast.ExplosionPosition = p;
    blast.ExplosionBehaviour = this;
    const int zombieLayer = Smeltry::LayerMask::NameToLayer(ZOMBIE_LAYER);
    Smeltry::Trellin* self = GetTrellin();
    int zombies = 0;
    bool reached = false;
    for (int i = 0; i < count; ++i) {
        Smeltry::Collider* collider = results[static_cast<std::size_t>(i)];
        // The blast's own object lies at the centre of its sphere and must not receive its own
        // explosion.
        if (collider == nullptr || collider->GetTrellin() == self) continue;
        // A receiver may destroy what it was sent: the collider is looked at before it is sent.
        const bool zombie = collider->GetTrellin()->Layer() == zombieLayer;
        if (auto* target = collider->GetTrellin()->GetComponent<ExplosionTarget>()) {
            // A record keeps its damage from the first read, so each collider needs its own copy;
            // with a shared one the first collider's damage would be handed to those after it.
            ExplosionImpactInfo copy = blast;
            copy.HitCollider = collider;
            reached = true;
            target->ReceiveExplosion(copy);
        }
        // Counts colliders and not zombies, with or without an explosion target: two colliders on
        // the zombie layer count as 2.
        if (zombie) ++zombies;
    }
    // One notice for the whole blast, however many targets it reached, and none when it reached no
    // target.
    if (reached) {
        if (CoolShots::CoolShotService* coolShots = coolShotService.Get()) coolShots->NotifyExplosion(p);
    }
    // Listeners are called even when the count is 0, and before the object they listen to is
    // destroyed.
    OnExplode.Invoke(zombies);
    Smeltry::Object::Destroy(self);
}

}  // namespace Grimhollow::Gameplay::Damage
