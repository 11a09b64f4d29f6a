/*
 * Places a blood effect at the hit point, turned along the bullet's flight, for the first pellet
 * of a detonation that obtains one. Later pellets with the same id stop at the first check.
 */
#include "combat/weapons/bullet_target_impact_particle.h"

#include "combat/weapons/bullet.h"
#include "combat/weapons/impact_feedback_service.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void BulletTargetImpactParticle::Describe(Smeltry::TypeBuilder<BulletTargetImpactParticle>& t) {
    t.Inject("impactFeedbackService", &BulletTargetImpactParticle::impactFeedbackService);
}

void BulletTargetImpactParticle::HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) {
    if (bullet == nullptr) return;
    // Only compares. The id is stored at the end, so a pellet that gets no effect does not use up
    // the shot's burst.
    if (bursts.IsSame(bullet->DetonationID())) return;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save != nullptr && !save->OptionsData().IsBloodEnabled()) return;
    ImpactFeedbackService* feedback = impactFeedbackService.Get();
    Smeltry::Trellin* effect =
        feedback != nullptr ? feedback->RequestImpact(bullet->BloodHitEffect()) : nullptr;
    // Null without a feedback service or when it hands out nothing; the shell's next pellet may
    // try again.
    if (effect == nullptr) return;
    effect->GetTransform()->SetPositionAndRotation(
        hit.point, Smeltry::Quaternion::LookRotation(bullet->Ray().direction));
    bursts.Remember(bullet->DetonationID());
}

}  // namespace Grimhollow::Gameplay::Weapons
