/*
 * Plays the struck object's own impact sound on the bullet's object, and drops further pellets
 * that carry the same detonation id.
 */
#include "combat/weapons/bullet_impact_sfx.h"

#include "combat/weapons/bullet.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void BulletImpactSfx::Describe(Smeltry::TypeBuilder<BulletImpactSfx>& t) {
    t.Field("impactSwitch", &BulletImpactSfx::impactSwitch);
}

void BulletImpactSfx::HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit&) {
    if (bullet == nullptr) return;
    if (!shots.Pass(bullet->DetonationID())) return;
    const Smeltry::Trellin* soundObject = bullet->GetTrellin();
    // The switch goes on the same object as the event and ahead of it, so that this post uses it.
    impactSwitch.SetValue(soundObject);
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_IMPACT_BULLET, soundObject);
}

}  // namespace Grimhollow::Gameplay::Weapons
