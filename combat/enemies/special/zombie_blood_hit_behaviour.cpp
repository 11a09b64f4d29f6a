/*
 * Puts a blood effect at the point where a bullet hit the zombie. Start subscribes to the
 * configured health, and from then on each damage event has to pass the filters in HandleDamaged
 * before an effect is requested from the impact feedback service.
 */
#include "combat/enemies/special/zombie_blood_hit_behaviour.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/weapons/impact_feedback_service.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieBloodHitBehaviour::Describe(Smeltry::TypeBuilder<ZombieBloodHitBehaviour>& t) {
    t.Inject("impactFeedbackService", &ZombieBloodHitBehaviour::impactFeedbackService);
    t.Field("zombieHealth", &ZombieBloodHitBehaviour::zombieHealth);
    t.Field("bloodHitEffect", &ZombieBloodHitBehaviour::bloodHitEffect);
}

void ZombieBloodHitBehaviour::Start() {
    if (ZombieHealth* health = zombieHealth.Get())
        healthSubscriptions.Add(health->OnDamaged.Subscribe(this, &ZombieBloodHitBehaviour::HandleDamaged));
}

void ZombieBloodHitBehaviour::HandleDamaged(const Damage::ZombieDamageInfo& info) {
    if (!info.IsBulletDamage || info.IsDodged) return;
    // Read on each hit, so a change of the option counts from the next bullet on.
    if (!Save::SaveGameData::Instance()->OptionsData().IsBloodEnabled()) return;
    Weapons::ImpactFeedbackService* impacts = impactFeedbackService.Get();
    Smeltry::Trellin* effect = impacts != nullptr ? impacts->RequestImpact(bloodHitEffect.Get()) : nullptr;
    // With no service, or when it hands back no effect, the hit simply goes by without blood.
    if (effect == nullptr) return;
    effect->GetTransform()->SetPositionAndRotation(info.Hit.point,
                                                   Smeltry::Quaternion::LookRotation(info.DamageDirection));
}

}  // namespace Grimhollow::Gameplay::Enemies
